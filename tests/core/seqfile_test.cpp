#include "core/seqfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace zarn {

namespace fs = std::filesystem;

TEST(SeqFile, WriterForms) {
  SeqWriter w;
  w.Bool(true);
  w.Int(-7);
  w.Text("Airport Name, Location");
  w.Empty();
  w.Real(2);
  EXPECT_EQ(w.Content(), "#TRUE#\r\n-7\r\n\"Airport Name, Location\"\r\n\r\n2\r\n");
}

TEST(SeqFile, ReadingBack) {
  auto lines = SplitLines("a\r\nb\n\r\n\"c\"\r\n");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(UnquoteText(lines[3]), "c");
  // A quote typed into a box stays inside its own line.
  EXPECT_EQ(UnquoteText("\"say \"hi\"\""), "say \"hi\"");
  EXPECT_EQ(UnquoteText("plain"), "plain");
  EXPECT_EQ(ReadBool("#FALSE#"), false);
  EXPECT_FALSE(ReadBool("yes").has_value());
  EXPECT_EQ(ReadInt16(""), 0);
  EXPECT_EQ(ReadInt16("-1"), -1);
  EXPECT_EQ(ReadInt16("2.5"), 2);
  EXPECT_FALSE(ReadInt16("40000").has_value());
  EXPECT_FALSE(ReadInt16("\"x\"").has_value());
}

/// A folder of its own for each test, removed afterwards.
class SeqFileOnDisk : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps runs of the suite from other worktrees apart.
    dir_ = fs::temp_directory_path() /
           ("zarn_seqfile_" + std::to_string(::getpid()) + "_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string &name) const { return (dir_ / name).string(); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto &e : fs::directory_iterator(dir_))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path dir_;
};

TEST_F(SeqFileOnDisk, AtomicWriteReplacesAndFailsCleanly) {
  const std::string path = Path("f.txt");
  ASSERT_TRUE(WriteFileAtomic(path, "one"));
  ASSERT_TRUE(WriteFileAtomic(path, "two"));
  EXPECT_EQ(ReadWholeFile(path), "two");
  EXPECT_EQ(Names(), std::vector<std::string>{"f.txt"});
  EXPECT_FALSE(WriteFileAtomic(Path("missing/f.txt"), "x"));
  EXPECT_FALSE(ReadWholeFile(Path("none")).has_value());
}

// Only regular files up to the limit are read; anything else is unreadable
// at once, like a missing file, and never blocks or throws.
TEST_F(SeqFileOnDisk, ReadsOnlyRegularFilesUpToTheLimit) {
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  fs::create_directory(Path("folder"));
  {
    std::ofstream(Path("at_limit")).close();
    std::ofstream(Path("over_limit")).close();
  }
  fs::resize_file(Path("at_limit"), kMaxProgramFileBytes);
  fs::resize_file(Path("over_limit"), kMaxProgramFileBytes + 1);
  ASSERT_TRUE(WriteFileAtomic(Path("small"), "a\r\nb\r\n"));
  fs::create_symlink(Path("small"), Path("link"));
  const struct {
    std::string path;
    bool readable;
  } cases[] = {
      {Path("pipe"), false},       {Path("folder"), false},  {"/dev/zero", false},
      {Path("over_limit"), false}, {Path("at_limit"), true}, {Path("small"), true},
      {Path("link"), true},        {Path("missing"), false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.path);
    const auto content = ReadWholeFile(c.path);
    EXPECT_EQ(content.has_value(), c.readable);
    EXPECT_EQ(IsProgramFile(c.path), c.readable);
  }
  EXPECT_EQ(ReadWholeFile(Path("small")), "a\r\nb\r\n");
  EXPECT_EQ(ReadWholeFile(Path("at_limit"))->size(), static_cast<size_t>(kMaxProgramFileBytes));
}

// A save killed before its rename leaves "<name>.new": the next save reuses
// it whatever it holds; a link or a pipe at that name is removed and never
// written through.
TEST_F(SeqFileOnDisk, LeftOverTemporaryIsReusedAndNeverFollowed) {
  const std::string path = Path("Orn63p.ini");
  ASSERT_TRUE(WriteFileAtomic(path, "old"));
  {
    std::ofstream left(path + kTemporarySuffix);
    left << std::string(5000, 'x'); // longer than the new content
  }
  ASSERT_TRUE(WriteFileAtomic(path, "new"));
  EXPECT_EQ(ReadWholeFile(path), "new");
  EXPECT_EQ(Names(), std::vector<std::string>{"Orn63p.ini"});

  ASSERT_TRUE(WriteFileAtomic(Path("other"), "other"));
  fs::create_symlink(Path("other"), path + kTemporarySuffix);
  EXPECT_TRUE(WriteFileAtomic(path, "past a link"));
  EXPECT_EQ(ReadWholeFile(Path("other")), "other");
  EXPECT_EQ(ReadWholeFile(path), "past a link");
  EXPECT_FALSE(fs::is_symlink(path));
  fs::create_symlink(Path("nowhere"), path + kTemporarySuffix); // a link to nothing
  EXPECT_TRUE(WriteFileAtomic(path, "past a dangling link"));
  EXPECT_FALSE(fs::exists(Path("nowhere")));
  EXPECT_EQ(ReadWholeFile(path), "past a dangling link");

  ASSERT_EQ(::mkfifo((path + kTemporarySuffix).c_str(), 0600), 0);
  EXPECT_TRUE(WriteFileAtomic(path, "past a pipe")); // at once, no reader needed
  EXPECT_EQ(ReadWholeFile(path), "past a pipe");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Orn63p.ini", "other"}));
}

// Two saves of one file at once (two instances of the program) take turns on
// the one temporary file: the file is always one save's whole content.
TEST_F(SeqFileOnDisk, SavesAtOnceTakeTurns) {
  const std::string path = Path("Orn63p.ini");
  const std::string a(200000, 'a'), b(100000, 'b');
  ASSERT_TRUE(WriteFileAtomic(path, a));
  std::atomic<int> failed = 0, mixed = 0;
  const auto saver = [&](const std::string &content) {
    for (int i = 0; i < 20; ++i) {
      if (!WriteFileAtomic(path, content))
        ++failed;
      const auto now = ReadWholeFile(path);
      if (!now || (*now != a && *now != b))
        ++mixed;
    }
  };
  std::thread first(saver, a), second(saver, b);
  first.join();
  second.join();
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(mixed, 0);
  EXPECT_EQ(Names(), std::vector<std::string>{"Orn63p.ini"});
}

TEST_F(SeqFileOnDisk, StartUpRemovesOnlyLeftOverTemporaries) {
  for (const char *name : {"Orn63p.ini", "Orn63p.ini.new", "WBconfig.txt.new",
                           "WBconfig.txt.tmp123456", "notes.tmp", "x.newer", "plan.a3c"})
    ASSERT_TRUE(WriteFileAtomic(Path(name), "x"));
  fs::create_directory(Path("kept.new")); // not a file of ours
  RemoveLeftoverTemporaries(dir_.string());
  EXPECT_EQ(Names(), (std::vector<std::string>{"Orn63p.ini", "kept.new", "notes.tmp", "plan.a3c",
                                               "x.newer"}));
  RemoveLeftoverTemporaries(Path("missing")); // no folder: nothing happens
}

} // namespace zarn
