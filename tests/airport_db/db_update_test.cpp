/*
 * Runs the database updater against a real program folder and checks the bytes left on disk as
 * well as the messages returned. A fixture test starts from three old files, offers new ones
 * through a loopback server or through folders that play CD drives, then calls the check step, the
 * update step or both. The check compares stamps and hands back the new one; the update installs
 * airports, runways and stamp as a set. The main rule under test is all or nothing: after a
 * refusal the old bytes remain and no temporary name is left behind.
 */
#include "airport_db/db_update.h"

#include <QCoreApplication>
#include <filesystem>
#include <gtest/gtest.h>

#include "airport_db/airport_search.h"
#include "airport_db/db_files.h"
#include "airport_db/db_format.h"
#include "airport_db/qt_fetcher.h"
#include "core/seqfile.h"
#include "db_fixture.h"
#include "loopback_server.h"

namespace zarn {
namespace {

using testing::AirportLine;
using testing::DbFolder;
using testing::LoopbackServer;
using testing::Read;
using testing::RunwayLine;
using Mode = LoopbackServer::Mode;

// Short for a test, long enough for a loaded machine to answer on the loopback.
constexpr int kTimeoutMs = 1500;

const std::string kOldAirports = StoreLine(AirportLine("1", "KOLD"));
const std::string kOldRunways = StoreLine(RunwayLine("1", "5000", "09", "27"));
const std::string kOldStamp = "20260216\r\n";
const std::string kNewAirports =
    StoreLine(AirportLine("1", "KNEW")) + StoreLine(AirportLine("2", "KTWO"));
// The leading 1 is also the first field of KNEW's line, so a search for KNEW finds exactly one
// runway after an update.
const std::string kNewRunways = StoreLine(RunwayLine("1", "9000", "18", "36"));
// Too long to be a number: beyond the range of a double.
const std::string kEndlessStamp(400, '9');

// An airport file of exactly `size` bytes: KNEW and KTWO, then filler
// airports, the last one's name taking up the rest.
std::string AirportsOfSize(size_t size) {
  std::string s = kNewAirports;
  const std::string filler = StoreLine(AirportLine("3", "KFIL"));
  // Stopping two fillers short leaves room for at least one filler line but less than two. With a
  // 60-byte filler the last line would get 60 to 119 bytes, so its name stays short. The size
  // asked for must be well above that of kNewAirports, or the unsigned subtraction in the last
  // line wraps round.
  while (s.size() + 2 * filler.size() <= size)
    s += filler;
  // The last line is measured with an empty name first; whatever is still missing up to the wanted
  // size becomes its run of x.
  const size_t bare = StoreLine(AirportLine("4", "KEND", "", "")).size();
  return s + StoreLine(AirportLine("4", "KEND", "", std::string(size - s.size() - bare, 'x')));
}

class DbUpdateTest : public ::testing::Test {
protected:
  void SetUp() override { InstallOld(); }
  // Kept apart from SetUp so that tests looping over cases can put the old files back before each
  // case, even after one that installed new ones.
  void InstallOld() {
    prog_.WriteRaw("Dvbhp1.hlp", kOldAirports);
    prog_.WriteRaw("Dvbhp2.hlp", kOldRunways);
    prog_.WriteRaw("DBdatumc.txt", kOldStamp);
  }
  // The server matches request paths exactly, so the base address ends in one slash and the
  // updater's relative names must not begin with another. Each call builds a fresh updater; a test
  // that needs CdCheck and CdCopy to work together has to keep one object for both.
  DbUpdater Updater(std::vector<std::string> media = {}, int timeout_ms = kTimeoutMs) {
    return DbUpdater(prog_.Dir().string(), server_.Base() + "/", fetcher_, std::move(media),
                     timeout_ms);
  }
  // The proof of all or nothing: the three files still hold their old bytes, and none of the nine
  // possible side files (three names by three suffixes) exists. A test that blocks one of those
  // names on purpose must clear it before calling this.
  void ExpectInstalledUnchanged() {
    EXPECT_EQ(Read(prog_.Path("Dvbhp1.hlp")), kOldAirports);
    EXPECT_EQ(Read(prog_.Path("Dvbhp2.hlp")), kOldRunways);
    EXPECT_EQ(Read(prog_.Path("DBdatumc.txt")), kOldStamp);
    for (const char *f : {"Dvbhp1.hlp", "Dvbhp2.hlp", "DBdatumc.txt"})
      for (const char *suffix : {".new", ".old", ".commit"})
        EXPECT_FALSE(std::filesystem::exists(prog_.Path(std::string(f) + suffix)));
  }
  DbFolder prog_{"update_prog"};
  // Each test gets its own server with no routes. A path that was not set answers 404, so a
  // forgotten route shows up as "File Not Found!" and not as a connection error.
  LoopbackServer server_;
  QtFetcher fetcher_;
};

TEST_F(DbUpdateTest, CheckComparesTheServerStampWithTheInstalledOne) {
  // The installed stamp is 20260216, so 20260215 and 20260216 offer nothing and 20260217 does. The
  // 400-digit stamp counts as 0 and is therefore older. The 500 case carries a body that would be
  // newer, which shows that the status is looked at before the body, while the error page comes
  // with status 200 and has to be recognised by its text.
  struct Case {
    const char *name;
    LoopbackServer::Route stamp;
    std::string message;
    bool close, enable;
  } cases[] = {
      {"equal",
       {Mode::Answer, LoopbackServer::Head(200, "OK", 8) + "20260216"},
       "There are no new updates available",
       true,
       false},
      {"older",
       {Mode::Answer, LoopbackServer::Head(200, "OK", 8) + "20260215"},
       "There are no new updates available",
       true,
       false},
      {"one larger",
       {Mode::Answer, LoopbackServer::Head(200, "OK", 10) + "20260217\r\n"},
       "A new database is available for update",
       false,
       true},
      {"too long to be a number",
       {Mode::Answer, LoopbackServer::Head(200, "OK", kEndlessStamp.size()) + kEndlessStamp},
       "There are no new updates available",
       true,
       false},
      {"error page",
       {Mode::Answer, LoopbackServer::Head(200, "OK", 21) + "<p>Page Not Found</p>"},
       "File Not Found!",
       true,
       false},
      {"404",
       {Mode::Answer, LoopbackServer::Head(404, "Not Found", 9) + "Not Found"},
       "File Not Found!",
       true,
       false},
      {"500",
       {Mode::Answer, LoopbackServer::Head(500, "Oops", 8) + "20269999"},
       "Error! Could not establish Internet connection",
       true,
       false},
      {"empty reply",
       {Mode::Answer, LoopbackServer::Head(200, "OK", 0)},
       "Error! Could not establish Internet connection",
       true,
       false},
      {"hang-up",
       {Mode::Hangup, ""},
       "Error! Could not establish Internet connection",
       true,
       false},
      {"never answers",
       {Mode::Silent, ""},
       "Error! Could not establish Internet connection",
       true,
       false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    server_.Set("/podatci/DBdatumi.txt", c.stamp);
    std::string date = "x";
    const UpdateStep step = Updater().Check(date);
    EXPECT_EQ(step.message, c.message);
    EXPECT_EQ(step.close_window, c.close);
    EXPECT_EQ(step.enable_update, c.enable);
    // The date comes back as the server sent it, CR LF included. The other cases leave its value
    // unchecked.
    if (c.enable) {
      EXPECT_EQ(date, "20260217\r\n");
    }
    // A check only reads: even when it finds a newer stamp it must not touch the program folder.
    ExpectInstalledUnchanged();
  }
}

TEST_F(DbUpdateTest, CheckWithoutAddressOrInstalledStamp) {
  server_.File("/podatci/DBdatumi.txt", "20260217");
  std::string date;
  // With an empty address the check fails before any connection is made, hence the request count
  // of 0, and the date is set to "0".
  DbUpdater none(prog_.Dir().string(), "", fetcher_, {}, kTimeoutMs);
  EXPECT_EQ(none.Check(date).message, "Error! Could not establish Internet connection");
  EXPECT_EQ(server_.Requests(), 0);
  EXPECT_EQ(date, "0");

  // An installed stamp that is no number, or too large for a double, must not block updates for
  // good: it counts as 0, and 20260217 is greater than 0.
  for (const std::string &installed : {std::string("not a number"), kEndlessStamp}) {
    SCOPED_TRACE(installed);
    prog_.WriteRaw("DBdatumc.txt", installed + "\r\n"); // reads as 0: anything is newer
    EXPECT_TRUE(Updater().Check(date).enable_update);
  }
  // A missing stamp file is treated differently from an unreadable one: it is an error, although
  // the server still offers a newer stamp.
  std::filesystem::remove(prog_.Path("DBdatumc.txt"));
  EXPECT_EQ(Updater().Check(date).message, "Error! Could not establish Internet connection");
}

TEST_F(DbUpdateTest, UpdateReplacesBothFilesAndTheStampLast) {
  server_.File("/podatci/Osam87.ini", kNewAirports);
  server_.File("/podatci/Sesta87.ini", kNewRunways);
  // Update takes the stamp text from its caller, normally the date a check returned, so no route
  // for the stamp is needed here.
  const UpdateStep step = Updater().Update("20260217\r\n");
  EXPECT_EQ(step.message, "Your Database has been updated!");
  EXPECT_FALSE(step.close_window);
  // A downloaded file is stored with one CR LF added after the body. The stamp passed in already
  // ends in CR LF, so the installed one ends in two.
  EXPECT_EQ(Read(prog_.Path("Dvbhp1.hlp")), kNewAirports + "\r\n");
  EXPECT_EQ(Read(prog_.Path("Dvbhp2.hlp")), kNewRunways + "\r\n");
  EXPECT_EQ(Read(prog_.Path("DBdatumc.txt")), "20260217\r\n\r\n");
}

TEST_F(DbUpdateTest, AFailedUpdateLeavesTheDatabaseAsItWas) {
  const std::string ok_airports =
      LoopbackServer::Head(200, "OK", kNewAirports.size()) + kNewAirports;
  const std::string ok_runways = LoopbackServer::Head(200, "OK", kNewRunways.size()) + kNewRunways;
  // Sent under the full Content-Length this is a broken transfer; sent under its own length of 20
  // it is a complete reply, and only a look at the content can tell that the line stops in the
  // middle.
  const std::string half = kNewRunways.substr(0, 20); // "1,9000,100,ASPH,18,1"
  const std::string short_line = StoreLine("1,9000,100,ASPH,18,160,");
  // In most cases the airports arrive intact and only the runways fail, which shows that a good
  // first file is not installed before the second is known to be good. The 503 case sends a
  // perfect body, so the status alone must cause the refusal.
  struct Case {
    const char *name;
    LoopbackServer::Route airports, runways;
    std::string message;
  } cases[] = {
      {"airports: error page",
       {Mode::Answer, LoopbackServer::Head(200, "OK", 14) + "Page Not Found"},
       {Mode::Answer, ok_runways},
       "File Not Found!"},
      {"runways: 404",
       {Mode::Answer, ok_airports},
       {Mode::Answer, LoopbackServer::Head(404, "Not Found", 3) + "404"},
       "File Not Found!"},
      {"runways: error page",
       {Mode::Answer, ok_airports},
       {Mode::Answer, LoopbackServer::Head(200, "OK", 16) + "Page Not Found\r\n"},
       "File Not Found!"},
      {"airports: empty",
       {Mode::Answer, LoopbackServer::Head(200, "OK", 0)},
       {Mode::Answer, ok_runways},
       "Error! Could not establish internet connection"},
      {"runways: cut short",
       {Mode::Answer, ok_airports},
       {Mode::Answer, LoopbackServer::Head(200, "OK", kNewRunways.size()) + half},
       "Error! Could not establish internet connection"},
      {"runways: complete reply, cut mid-line",
       {Mode::Answer, ok_airports},
       {Mode::Answer, LoopbackServer::Head(200, "OK", half.size()) + half},
       "Error! Could not establish internet connection"},
      {"runways: lines without their ends",
       {Mode::Answer, ok_airports},
       {Mode::Answer, LoopbackServer::Head(200, "OK", short_line.size()) + short_line},
       "Error! Could not establish internet connection"},
      {"airports: garbage",
       {Mode::Answer, LoopbackServer::Head(200, "OK", 22) + "<html>Moved</html>\r\n\r\n"},
       {Mode::Answer, ok_runways},
       "Error! Could not establish internet connection"},
      {"runways: server error",
       {Mode::Answer, ok_airports},
       {Mode::Answer, LoopbackServer::Head(503, "Busy", kNewRunways.size()) + kNewRunways},
       "Error! Could not establish internet connection"},
      {"runways: hang-up",
       {Mode::Answer, ok_airports},
       {Mode::Hangup, ""},
       "Error! Could not establish internet connection"},
      {"runways: never answers",
       {Mode::Answer, ok_airports},
       {Mode::Silent, ""},
       "Error! Could not establish internet connection"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    server_.Set("/podatci/Osam87.ini", c.airports);
    server_.Set("/podatci/Sesta87.ini", c.runways);
    // The window stays open after a failure. The files are compared after each case, so a case
    // that leaked a change is named by the trace.
    const UpdateStep step = Updater().Update("20260217\r\n");
    EXPECT_EQ(step.message, c.message);
    EXPECT_FALSE(step.close_window);
    ExpectInstalledUnchanged();
  }
}

TEST_F(DbUpdateTest, AFailedRenamePutsTheFirstFileBack) {
  server_.File("/podatci/Osam87.ini", kNewAirports);
  server_.File("/podatci/Sesta87.ini", kNewRunways);
  // The runway file cannot be replaced: a folder stands in its place.
  std::filesystem::remove(prog_.Path("Dvbhp2.hlp"));
  // Both downloads succeed here, so the failure comes only when files are being replaced. The
  // inner folder x keeps the obstacle from being removed like an empty folder.
  std::filesystem::create_directories(prog_.Path("Dvbhp2.hlp") + "/x");
  EXPECT_EQ(Updater().Update("20260217\r\n").message,
            "Error! Could not establish internet connection");
  // The files are compared one by one because ExpectInstalledUnchanged would try to read the
  // runway file, which is now a folder. A new airport file beside old runways would be a mixed
  // database, so the first file must hold its old content again.
  EXPECT_EQ(Read(prog_.Path("Dvbhp1.hlp")), kOldAirports);
  EXPECT_EQ(Read(prog_.Path("DBdatumc.txt")), kOldStamp);
  EXPECT_FALSE(std::filesystem::exists(prog_.Path("Dvbhp1.hlp.old")));
}

// The time-out holds for the whole fetch: a server that sends a byte every
// 0.1 s would finish these replies after some 12 s, each byte well within
// the time-out of the one before.
TEST_F(DbUpdateTest, ASlowServerIsGivenUpAtTheTimeOutOfTheWholeFetch) {
  // At one byte per 0.1 s only about 15 bytes are out when the 1500 ms end, roughly the status
  // line, so neither the headers nor the stamp are complete.
  const std::string stamp = LoopbackServer::Head(200, "OK", 8) + "20260217";
  server_.Set("/podatci/DBdatumi.txt", {Mode::Drip, stamp});
  std::string date;
  const UpdateStep check = Updater().Check(date);
  EXPECT_EQ(check.message, "Error! Could not establish Internet connection");
  EXPECT_FALSE(check.enable_update);

  // The airports come at full speed and only the runways drip, so the time-out strikes when one
  // good file has already been fetched.
  server_.File("/podatci/Osam87.ini", kNewAirports);
  server_.Set("/podatci/Sesta87.ini",
              {Mode::Drip, LoopbackServer::Head(200, "OK", kNewRunways.size()) + kNewRunways});
  EXPECT_EQ(Updater().Update("20260217\r\n").message,
            "Error! Could not establish internet connection");
  ExpectInstalledUnchanged();
}

// The search reads no file larger than kMaxProgramFileBytes: a larger reply
// would be installed and then make every search fail, so it is refused before
// anything is replaced.
TEST_F(DbUpdateTest, AReplyLargerThanTheSearchReadsIsRefused) {
  const size_t limit = static_cast<size_t>(kMaxProgramFileBytes);
  server_.File("/podatci/Sesta87.ini", kNewRunways);
  // The size that counts is the installed one, two bytes more than the body: limit - 1 becomes
  // limit + 1 and is refused, while limit - 2 becomes exactly the limit and is accepted.
  struct Case {
    const char *name;
    size_t body; ///< installed with CR LF after it
    bool installed;
  } cases[] = {
      {"one byte too large once installed", limit - 1, false},
      {"far too large", limit + 1024 * 1024, false},
      {"the largest the search reads", limit - 2, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    InstallOld();
    server_.File("/podatci/Osam87.ini", AirportsOfSize(c.body));
    // Time enough for 16 MiB on a loaded machine.
    const UpdateStep step = Updater({}, 20000).Update("20260217\r\n");
    if (!c.installed) {
      EXPECT_EQ(step.message, "Error! Could not establish internet connection");
      ExpectInstalledUnchanged();
      continue;
    }
    EXPECT_EQ(step.message, "Your Database has been updated!");
    // The message alone would not show that the limit here agrees with the one in the search, so
    // the installed files are really searched.
    AirportSearch found;
    EXPECT_EQ(FirstSearch("KNEW", prog_.Path("Dvbhp1.hlp"), prog_.Path("Dvbhp2.hlp"), found),
              DbReadError::None);
    EXPECT_EQ(found.ArptNotFound, 0);
    EXPECT_EQ(found.NumRunways, 1);
  }
}

// A link left at a temporary name (to a file elsewhere, or to no file yet)
// never receives the new content, and no installed file becomes a link.
TEST_F(DbUpdateTest, ALinkAtATemporaryNameIsNeverFollowed) {
  server_.File("/podatci/Osam87.ini", kNewAirports);
  server_.File("/podatci/Sesta87.ini", kNewRunways);
  DbFolder elsewhere("update_elsewhere");
  // Each name the updater may write beside the installed files is tried with both kinds of link. A
  // link to an existing file could get that file overwritten; a link to nothing could get a file
  // created elsewhere.
  for (const char *name :
       {"Dvbhp1.hlp.new", "Dvbhp2.hlp.new", "DBdatumc.txt.new", "DBdatumc.txt.commit"})
    for (const bool target_exists : {true, false}) {
      SCOPED_TRACE(std::string(name) + (target_exists ? ", to a file" : ", to no file"));
      InstallOld();
      const std::string target = elsewhere.Path("target");
      std::filesystem::remove(target);
      if (target_exists)
        DbFolder::WriteAt(target, "someone else's file");
      // This throws if the name is still taken, so the pass before must have left nothing there.
      std::filesystem::create_symlink(target, prog_.Path(name));
      EXPECT_EQ(Updater().Update("20260217\r\n").message, "Your Database has been updated!");
      if (target_exists)
        EXPECT_EQ(Read(target), "someone else's file");
      else
        EXPECT_FALSE(std::filesystem::exists(target));
      // symlink_status looks at the entry itself. The plain is_regular_file call follows links and
      // would accept a link to a regular file.
      for (const char *f : {"Dvbhp1.hlp", "Dvbhp2.hlp", "DBdatumc.txt"})
        EXPECT_TRUE(
            std::filesystem::is_regular_file(std::filesystem::symlink_status(prog_.Path(f))));
      EXPECT_EQ(Read(prog_.Path("Dvbhp1.hlp")), kNewAirports + "\r\n");
      EXPECT_EQ(Read(prog_.Path("Dvbhp2.hlp")), kNewRunways + "\r\n");
      EXPECT_EQ(Read(prog_.Path("DBdatumc.txt")), "20260217\r\n\r\n");
      // Here too the entry itself is examined: a leftover link whose target is missing would look
      // absent to a plain exists call.
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(prog_.Path(name))));
    }
}

class CdImportTest : public DbUpdateTest {
protected:
  // Media folders D, E, F, ..., M, B, A, and one more that is never tried.
  void SetUp() override {
    DbUpdateTest::SetUp();
    // Indexes 0 to 9 stand for D to M, 10 for B and 11 for A; index 12 is the one beyond the last
    // letter.
    for (int i = 0; i < 13; ++i) {
      media_.push_back((media_dir_.Dir() / ("m" + std::to_string(i))).string());
      std::filesystem::create_directories(media_.back());
    }
  }
  // Writes a full set, stamp and both data files, into the folder with that index, replacing what
  // an earlier call put there.
  void PutCd(int folder, const std::string &stamp, const std::string &airports = kNewAirports) {
    const std::string root = media_[static_cast<size_t>(folder)] + "/";
    DbFolder::WriteAt(root + "DBdatumCD.txt", stamp);
    DbFolder::WriteAt(root + "Osam87.ini", airports);
    DbFolder::WriteAt(root + "Sesta87.ini", kNewRunways);
  }
  DbFolder media_dir_{"update_media"};
  std::vector<std::string> media_;
};

TEST_F(CdImportTest, DriveDBeforeEAndBAndALast) {
  PutCd(1, "20260301\r\n", StoreLine(AirportLine("9", "KEEE")));
  PutCd(0, "20260302\r\n");
  // One updater serves both steps, because CdCopy takes neither folder nor date and has to work on
  // the CD that CdCheck found.
  DbUpdater up = Updater(media_);
  EXPECT_EQ(up.ReportDriveStatus("D"), "D");
  EXPECT_EQ(up.ReportDriveStatus("C"), "NOT");
  std::string date;
  const UpdateStep found = up.CdCheck(date);
  EXPECT_EQ(found.message, "A new database is available for update");
  EXPECT_TRUE(found.go_on);
  // Unlike the server check, the CD check returns the stamp without its line end.
  EXPECT_EQ(date, "20260302");
  EXPECT_EQ(up.CdCopy().message, "Your Database has been updated!");
  // Byte copies, the stamp included.
  EXPECT_EQ(Read(prog_.Path("Dvbhp1.hlp")), kNewAirports);
  EXPECT_EQ(Read(prog_.Path("Dvbhp2.hlp")), kNewRunways);
  EXPECT_EQ(Read(prog_.Path("DBdatumc.txt")), "20260302\r\n");
}

TEST_F(CdImportTest, WhichFolderCountsAsTheCd) {
  struct Case {
    const char *name;
    std::vector<int> with_cd;
    std::string message;
  } cases[] = {
      {"A, the last letter", {11}, "A new database is available for update"},
      {"B before A", {10, 11}, "A new database is available for update"},
      {"a 13th folder is no drive", {12}, "CD Not Found!"},
      {"none", {}, "CD Not Found!"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Only the stamp files are removed; data files from earlier cases stay. The later "CD Not
    // Found!" cases thus show that a folder without a stamp is no CD, even with a database in it.
    for (const std::string &m : media_)
      std::filesystem::remove(m + "/DBdatumCD.txt");
    for (int f : c.with_cd)
      PutCd(f, "202603" + std::to_string(10 + f));
    std::string date;
    EXPECT_EQ(Updater(media_).CdCheck(date).message, c.message);
    // B carries 20260320 and A carries 20260321. Getting B's date back shows that the first folder
    // in drive order wins, not the newest stamp.
    if (c.with_cd.size() == 2) {
      EXPECT_EQ(date, "20260320");
    }
    ExpectInstalledUnchanged();
  }
}

TEST_F(CdImportTest, StampNotNewerOrEmpty) {
  std::string date;
  PutCd(0, "20260216\r\n");
  const UpdateStep same = Updater(media_).CdCheck(date);
  EXPECT_EQ(same.message, "There are no new updates available on this CD");
  EXPECT_TRUE(same.close_window);
  EXPECT_FALSE(same.go_on);
  // Too large for a double, so it counts as 0 and is not newer.
  PutCd(0, kEndlessStamp + "\r\n");
  EXPECT_EQ(Updater(media_).CdCheck(date).message, "There are no new updates available on this CD");
  // An empty stamp is not taken as 0: it is reported as a missing file, not as an old CD.
  PutCd(0, "\r\n");
  EXPECT_EQ(Updater(media_).CdCheck(date).message, "File Not Found!");
  ExpectInstalledUnchanged();
}

TEST_F(CdImportTest, ReadOnlyDestinationChangesNothing) {
  PutCd(0, "20260302\r\n");
  // The new stamp cannot be written beside the installed one.
  std::filesystem::create_directories(prog_.Path("DBdatumc.txt.new") + "/x");
  DbUpdater up = Updater(media_);
  std::string date;
  // The check must still succeed, as it writes nothing; the blocked name matters only to the copy.
  ASSERT_TRUE(up.CdCheck(date).go_on);
  EXPECT_EQ(up.CdCopy().message,
            "Path or File Access Error!\r\nYour drive may be set to Read Only!");
  // The obstacle has to go first, since ExpectInstalledUnchanged demands that no .new name exists.
  std::filesystem::remove_all(prog_.Path("DBdatumc.txt.new"));
  ExpectInstalledUnchanged();
}

TEST_F(CdImportTest, ACdFileThatIsNoDatabaseIsNotInstalled) {
  struct Case {
    const char *name;
    std::string airports;
  } cases[] = {
      {"plain text", "plain text, not a database\r\n"},
      {"larger than the search reads",
       AirportsOfSize(static_cast<size_t>(kMaxProgramFileBytes) + 1)},
  };
  for (const Case &c : cases) {
    // CdCheck looks at the stamp and lets both cases through, so the refusal falls to CdCopy,
    // which answers with an empty message. A CD file is copied without an added CR LF, so here
    // limit + 1 is already the smallest size that is too large.
    SCOPED_TRACE(c.name);
    PutCd(0, "20260302\r\n", c.airports);
    DbUpdater up = Updater(media_);
    std::string date;
    ASSERT_TRUE(up.CdCheck(date).go_on);
    EXPECT_EQ(up.CdCopy().message, "");
    ExpectInstalledUnchanged();
  }
}

TEST(DbFiles, FirstValueAndStampNumber) {
  EXPECT_EQ(FirstValue("20260216\r\nmore"), "20260216");
  // Leading blanks are skipped, and quotes protect the comma inside them; without quotes the value
  // ends at the comma, as the next line shows.
  EXPECT_EQ(FirstValue("  \"2026,02\",x"), "2026,02");
  EXPECT_EQ(FirstValue("123,456"), "123");
  EXPECT_EQ(FirstValue(""), "");
  // Blanks and line ends between digits are skipped, so the pieces join up to 20260216.
  EXPECT_DOUBLE_EQ(StampNumber("2026 02\n16\r\n"), 20260216);
  EXPECT_DOUBLE_EQ(StampNumber("abc"), 0);
  EXPECT_DOUBLE_EQ(StampNumber("12,5"), 12);
  // 308 nines lie just under 1e308 and still fit a double, while 400 digits of either sign
  // overflow and give 0 instead of infinity.
  EXPECT_DOUBLE_EQ(StampNumber(std::string(308, '9')), 1e308);
  EXPECT_DOUBLE_EQ(StampNumber(kEndlessStamp), 0);
  EXPECT_DOUBLE_EQ(StampNumber("-" + kEndlessStamp), 0);
}

} // namespace
} // namespace zarn

int main(int argc, char **argv) {
  // Qt's networking needs an application object, so it is created before the first test and lives
  // until the last one has ended.
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
