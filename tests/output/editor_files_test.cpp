// Saves of the output editor killed half-way, in a child process on the real
// file system: the user's file is always whole, and what a killed save left
// beside it is gone once the editor has cleaned up (as at the next start).
#include "output/editor_files.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "core/seqfile.h"

namespace zarn {
namespace {

namespace fs = std::filesystem;

class EditorSave : public ::testing::Test {
protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("zarn_editor_save_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "prog");
    fs::create_directories(root_ / "documents");
    ResetState();
    State().ProgPath = (root_ / "prog").string();
    ASSERT_TRUE(SaveUserFile(User(), kOld));
  }
  void TearDown() override {
    fs::remove_all(root_);
    ResetState();
  }
  std::string User() const { return (root_ / "documents" / "report.rtf").string(); }
  static std::vector<std::string> Names(const fs::path &dir) {
    std::vector<std::string> v;
    for (const auto &e : fs::directory_iterator(dir))
      v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
  }
  std::vector<std::string> Documents() const { return Names(root_ / "documents"); }
  std::vector<std::string> ProgramFolder() const { return Names(root_ / "prog"); }
  /// What the program's start does after a kill.
  static void StartAgain() {
    RemoveLeftoverTemporaries(State().ProgPath);
    RemoveEditorLeftover();
  }

  /// A child that saves until it is killed; `prepare` runs in it first.
  template <typename Prepare> pid_t SavingChild(Prepare prepare) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      prepare();
      for (int i = 0;; ++i)
        (void)SaveUserFile(User(), i % 2 ? kA : kB);
    }
    return pid;
  }

  inline static const std::string kOld = "{\\rtf1 old report}";
  inline static const std::string kA = std::string(300000, 'a');
  inline static const std::string kB = std::string(200000, 'b');
  fs::path root_;
};

TEST_F(EditorSave, KilledWhileWritingLeavesTheFileWholeAndNothingAfterTheCleanUp) {
  // The file-size limit kills the child in the middle of writing the
  // temporary file: the note is written, the temporary half.
  const pid_t pid = SavingChild([] {
    ::signal(SIGXFSZ, SIG_DFL);
    struct rlimit limit = {65536, 65536};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  });
  ASSERT_GT(pid, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  EXPECT_EQ(Documents(), (std::vector<std::string>{"report.rtf", "report.rtf.new"}));
  EXPECT_EQ(ProgramFolder(), std::vector<std::string>{kEditorSaveNote});
  EXPECT_EQ(ReadWholeFile(User()), kOld);

  StartAgain();
  EXPECT_EQ(Documents(), std::vector<std::string>{"report.rtf"});
  EXPECT_TRUE(ProgramFolder().empty());
  EXPECT_EQ(ReadWholeFile(User()), kOld);
  ASSERT_TRUE(SaveUserFile(User(), kA));
  EXPECT_EQ(ReadWholeFile(User()), kA);
  EXPECT_EQ(Documents(), std::vector<std::string>{"report.rtf"});
}

TEST_F(EditorSave, KilledAtAnyMomentLeavesOneWholeFile) {
  for (int kill = 0; kill < 40; ++kill) {
    SCOPED_TRACE(kill);
    const pid_t pid = SavingChild([] {});
    ASSERT_GT(pid, 0);
    const struct timespec wait = {0, 250000L * (kill % 20)}; // 0 to 4.75 ms
    ::nanosleep(&wait, nullptr);
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    StartAgain();
    EXPECT_EQ(Documents(), std::vector<std::string>{"report.rtf"});
    EXPECT_TRUE(ProgramFolder().empty());
    const auto now = ReadWholeFile(User());
    ASSERT_TRUE(now.has_value());
    EXPECT_TRUE(*now == kOld || *now == kA || *now == kB) << now->size() << " bytes";
  }
}

TEST_F(EditorSave, ALinkAtTheTemporaryNameIsNeverFollowed) {
  const fs::path elsewhere = root_ / "elsewhere.txt";
  std::ofstream(elsewhere) << "not the editor's";
  fs::create_symlink(elsewhere, User() + kTemporarySuffix);
  // The clean-up removes no link.
  ASSERT_TRUE(WriteFileAtomic(State().ProgPath + "/" + kEditorSaveNote, User() + kTemporarySuffix));
  RemoveEditorLeftover();
  EXPECT_TRUE(fs::is_symlink(User() + kTemporarySuffix));
  EXPECT_TRUE(ProgramFolder().empty());
  // The save removes the link itself and writes past it.
  EXPECT_TRUE(SaveUserFile(User(), kA));
  EXPECT_EQ(ReadWholeFile(elsewhere.string()), "not the editor's");
  EXPECT_EQ(ReadWholeFile(User()), kA);
  EXPECT_FALSE(fs::exists(fs::symlink_status(User() + kTemporarySuffix)));
}

TEST_F(EditorSave, TheCleanUpRemovesOnlyTheEditorsOwnTemporary) {
  // A note naming anything but a temporary of a save (a damaged note) removes nothing.
  const std::string note = State().ProgPath + "/" + kEditorSaveNote;
  for (const std::string &named : {User(), std::string(kTemporarySuffix), std::string()}) {
    SCOPED_TRACE(named);
    ASSERT_TRUE(WriteFileAtomic(note, named));
    RemoveEditorLeftover();
    EXPECT_EQ(ReadWholeFile(User()), kOld);
    EXPECT_TRUE(ProgramFolder().empty());
  }
  RemoveEditorLeftover(); // no note: nothing happens
  EXPECT_EQ(Documents(), std::vector<std::string>{"report.rtf"});
}

} // namespace
} // namespace zarn
