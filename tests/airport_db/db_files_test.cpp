// The replacement of the installed database killed at each of its steps, in
// a child process that ends there as a killed program does: after the
// start-up recovery the folder holds the whole old edition or the whole new
// one, and no file besides.
#include "airport_db/db_files.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "db_fixture.h"

namespace zarn {
namespace {

using testing::DbFolder;
using testing::Read;

const DatabaseEdition kOld{"old airports\r\n", "old runways\r\n", "20260216\r\n"};
const DatabaseEdition kNew{"new airports, a longer file\r\n", "new runways, longer too\r\n",
                           "20260217\r\n"};
const DatabaseEdition kNewer{"newer airports\r\n", "newer runways\r\n", "20260218\r\n"};

constexpr int kKilled = 77;
// Far more steps than a replacement or a recovery takes.
constexpr int kMaxSteps = 100;

class KilledReplacementTest : public ::testing::Test {
protected:
  void Install(const DatabaseEdition &e) {
    std::filesystem::remove_all(prog_.Dir());
    std::filesystem::create_directories(prog_.Dir());
    prog_.WriteRaw(kAirportDbFile, e.airports);
    prog_.WriteRaw(kRunwayDbFile, e.runways);
    prog_.WriteRaw(kStampFile, e.stamp);
  }
  std::string Dir() const { return prog_.Dir().string(); }

  /// Runs `work` in a child that ends after `k` steps on disk, as a kill
  /// there would end it; 0 when the work was done before, 1 when it failed.
  static int KilledAfter(int k, const std::function<FsError(const StepDone &)> &work) {
    const pid_t child = ::fork();
    if (child == 0) {
      int steps = 0;
      const FsError e = work([&] {
        if (++steps == k)
          ::_exit(kKilled);
      });
      ::_exit(e == FsError::None ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  int ReplacementKilledAfter(int k) {
    Install(kOld);
    return KilledAfter(k, [this](const StepDone &s) { return ReplaceDatabase(Dir(), kNew, s); });
  }

  /// Whether the folder holds exactly `e` and nothing else.
  bool Holds(const DatabaseEdition &e) const {
    std::set<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(prog_.Dir()))
      names.insert(entry.path().filename().string());
    return names == std::set<std::string>{kAirportDbFile, kRunwayDbFile, kStampFile} &&
           Read(prog_.Path(kAirportDbFile)) == e.airports &&
           Read(prog_.Path(kRunwayDbFile)) == e.runways && Read(prog_.Path(kStampFile)) == e.stamp;
  }
  std::string Listing() const {
    std::string s;
    for (const auto &entry : std::filesystem::directory_iterator(prog_.Dir()))
      s += entry.path().filename().string() + " [" + Read(entry.path().string()) + "] ";
    return s;
  }

  DbFolder prog_{"killed_replacement"};
};

TEST_F(KilledReplacementTest, KilledAtAnyStepTheRecoveryLeavesOneWholeEdition) {
  bool saw_old = false, saw_new = false, completed = false;
  for (int k = 1; k <= kMaxSteps && !completed; ++k) {
    SCOPED_TRACE("killed after step " + std::to_string(k));
    const int rc = ReplacementKilledAfter(k);
    if (rc == 0) {
      completed = true;
      EXPECT_TRUE(Holds(kNew)) << Listing();
      continue;
    }
    ASSERT_EQ(rc, kKilled);
    RecoverDatabaseFiles(Dir());
    const bool old_one = Holds(kOld), new_one = Holds(kNew);
    EXPECT_TRUE(old_one || new_one) << Listing();
    // Once the new edition counts as installed, a later kill keeps it.
    EXPECT_FALSE(saw_new && old_one);
    saw_old = saw_old || old_one;
    saw_new = saw_new || new_one;
  }
  EXPECT_TRUE(completed);
  EXPECT_TRUE(saw_old);
  EXPECT_TRUE(saw_new);
}

TEST_F(KilledReplacementTest, ARecoveryKilledInItsTurnIsFinishedByTheNextStart) {
  for (int k = 1; k <= kMaxSteps && ReplacementKilledAfter(k) == kKilled; ++k) {
    bool recovered = false;
    for (int j = 1; j <= kMaxSteps && !recovered; ++j) {
      SCOPED_TRACE("replacement killed after step " + std::to_string(k) + ", recovery after step " +
                   std::to_string(j));
      ReplacementKilledAfter(k);
      recovered = KilledAfter(j, [this](const StepDone &s) {
                    RecoverDatabaseFiles(Dir(), s);
                    return FsError::None;
                  }) == 0;
      RecoverDatabaseFiles(Dir());
      EXPECT_TRUE(Holds(kOld) || Holds(kNew)) << Listing();
    }
    EXPECT_TRUE(recovered);
  }
}

// The next update of the same run, without a start in between, first settles
// what the killed one left, so that no mark of the killed one ever commits
// the files the next one is writing.
TEST_F(KilledReplacementTest, TheNextReplacementAfterAKilledOneInstallsWhole) {
  for (int k = 1; k <= kMaxSteps && ReplacementKilledAfter(k) == kKilled; ++k) {
    SCOPED_TRACE("killed after step " + std::to_string(k));
    EXPECT_EQ(ReplaceDatabase(Dir(), kNewer), FsError::None);
    EXPECT_TRUE(Holds(kNewer)) << Listing();
    bool done = false;
    for (int j = 1; j <= kMaxSteps && !done; ++j) {
      SCOPED_TRACE("the next one killed after step " + std::to_string(j));
      ReplacementKilledAfter(k);
      done = KilledAfter(
                 j, [this](const StepDone &s) { return ReplaceDatabase(Dir(), kNewer, s); }) == 0;
      RecoverDatabaseFiles(Dir());
      EXPECT_TRUE(Holds(kOld) || Holds(kNew) || Holds(kNewer)) << Listing();
    }
    EXPECT_TRUE(done);
  }
}

TEST_F(KilledReplacementTest, LeftoversWithoutACommitAreRemovedAndNothingElseChanges) {
  const std::string outside = prog_.Dir().string() + "_outside";
  struct Case {
    const char *name;
    std::vector<std::pair<std::string, std::string>> files; // name, content
    std::vector<std::pair<std::string, std::string>> links; // name, target
  } cases[] = {
      {"copies an earlier version kept",
       {{"Dvbhp1.hlp.old", kNew.airports},
        {"Dvbhp2.hlp.old", kNew.runways},
        {"DBdatumc.txt.old", kNew.stamp}},
       {}},
      {"whole new files of an earlier version, never committed",
       {{"Dvbhp1.hlp.new", kNew.airports}, {"Dvbhp2.hlp.new", kNew.runways}},
       {}},
      {"half an airport file", {{"Dvbhp1.hlp.new", "new air"}}, {}},
      {"a link in the place of the commit mark",
       {{"Dvbhp1.hlp.new", kNew.airports}, {"Dvbhp2.hlp.new", kNew.runways}},
       {{"DBdatumc.txt.commit", outside}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Install(kOld);
    DbFolder::WriteAt(outside, kNew.stamp);
    for (const auto &[name, content] : c.files)
      prog_.WriteRaw(name, content);
    for (const auto &[name, target] : c.links)
      std::filesystem::create_symlink(target, prog_.Path(name));
    RecoverDatabaseFiles(Dir());
    EXPECT_TRUE(Holds(kOld)) << Listing();
    EXPECT_EQ(Read(outside), kNew.stamp);
  }
  std::filesystem::remove(outside);
}

TEST_F(KilledReplacementTest, AReplacementOfAnotherInstanceIsLeftAlone) {
  ASSERT_EQ(ReplacementKilledAfter(2), kKilled); // the first temporary written
  // Another instance holds the folder while it replaces the files.
  const int held = ::open(Dir().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  RecoverDatabaseFiles(Dir());
  EXPECT_TRUE(std::filesystem::exists(prog_.Path("Dvbhp1.hlp.new")));
  ::close(held);
  RecoverDatabaseFiles(Dir());
  EXPECT_TRUE(Holds(kOld)) << Listing();
}

} // namespace
} // namespace zarn
