/*
 * Brings the installed airport database up to date, from a server or from mounted media, and
 * reports each outcome as an UpdateStep for the caller to act on. Check and CdCheck compare stamps
 * and hand the newer one out through db_date_new. Update and CdCopy then collect all contents in
 * memory, test the two database texts and pass everything to ReplaceDatabase in one call. Update
 * installs whatever stamp it is given, so it depends on an earlier Check, and CdCopy reads from
 * the folder that CdCheck left in cd_root_.
 */
#include "airport_db/db_update.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "airport_db/db_files.h"
#include "airport_db/db_format.h"
#include "core/seqfile.h"

namespace zarn {
namespace {

// A letter's position here is its index in media_: D is 0, M is 9, A is 11. Reordering the letters
// changes which folder is tried first.
constexpr const char *kDriveLetters = "DEFGHIJKLMBA";
constexpr const char *kFileNotFound = "File Not Found!";
constexpr const char *kNoConnectionCheck = "Error! Could not establish Internet connection";
constexpr const char *kNoConnectionUpdate = "Error! Could not establish internet connection";
constexpr const char *kUpdated = "Your Database has been updated!";
constexpr const char *kNewAvailable = "A new database is available for update";

// A server reply: the file itself, an answer that it is missing, or a failure.
enum class Got { File, Missing, Failed };

// The page text is tested before the status, so a server that sends a "Page Not Found" page with
// status 200 still counts as Missing. An empty body counts as Failed even with status 200, because
// there would be nothing to compare or install.
Got Judge(const FetchReply &r) {
  if (r.body.find("Page Not Found") != std::string::npos || r.status == 404 || r.status == 410)
    return Got::Missing;
  if (!r.ok || r.status != 200 || r.body.empty())
    return Got::Failed;
  return Got::File;
}

std::string AccessMessage(FsError e) {
  switch (e) {
  case FsError::None:
  case FsError::Other:
    return "";
  case FsError::NotFound:
    return kFileNotFound;
  case FsError::DeviceIo:
    return "Device I/O Error!";
  case FsError::Access:
    return "Path or File Access Error!\r\nYour drive may be set to Read Only!";
  }
  return "";
}

// What may replace an installed database file: database text that the
// search can read (a larger file would make every search fail).
bool Installable(const std::string &content, int min_fields) {
  return content.size() <= static_cast<size_t>(kMaxProgramFileBytes) &&
         IsDatabaseText(content, min_fields);
}

// The error_code overloads, here and in IsFile, turn a failed lookup into false instead of an
// exception.
bool IsFolder(const std::string &path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

bool IsFile(const std::string &path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

} // namespace

std::string ReadUpdateServerAddress(const std::string &prog_path) {
  std::string content;
  FsError e;
  if (!ReadFileBytes(prog_path + "/update.ini", content, e))
    return "";
  // Takes the first line that starts exactly with "address="; a space before the key or another
  // case does not match. Line ends and trailing spaces are cut first, so "address=abc \r" gives
  // "abc".
  size_t at = 0;
  while (at < content.size()) {
    size_t end = content.find('\n', at);
    if (end == std::string::npos)
      end = content.size();
    std::string line = content.substr(at, end - at);
    // After a last line without '\n', end is the content size, so at moves past it and the loop
    // stops.
    at = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
      line.pop_back();
    if (line.rfind("address=", 0) == 0)
      return line.substr(8);
  }
  return "";
}

std::vector<std::string> MediaFolders() {
  std::vector<std::string> bases;
  if (const char *user = std::getenv("USER"); user && *user) {
    bases.push_back(std::string("/media/") + user);
    bases.push_back(std::string("/run/media/") + user);
  }
  bases.push_back("/mnt");
  std::vector<std::string> folders;
  for (const std::string &base : bases) {
    std::error_code ec;
    // A base folder that does not exist only sets ec and gives an empty iteration, so the other
    // bases are still listed.
    for (const auto &entry : std::filesystem::directory_iterator(base, ec))
      if (entry.is_directory(ec))
        folders.push_back(entry.path().string());
  }
  // Directory iteration has no fixed order; sorting whole paths makes the letters repeatable.
  // Folders under /media come first, then /mnt, then /run/media.
  std::sort(folders.begin(), folders.end());
  return folders;
}

DbUpdater::DbUpdater(std::string prog_path, std::string server_address, Fetcher &fetcher,
                     std::vector<std::string> media, int timeout_ms)
    : prog_path_(std::move(prog_path)), server_(std::move(server_address)), fetcher_(fetcher),
      media_(std::move(media)), timeout_ms_(timeout_ms) {
  // Url adds its own slash, so trailing ones are dropped here. An address made of slashes only
  // becomes empty, which Check and Update answer as no connection.
  while (!server_.empty() && server_.back() == '/')
    server_.pop_back();
}

std::string DbUpdater::Url(const std::string &file) const { return server_ + "/podatci/" + file; }

std::string DbUpdater::Installed(const std::string &file) const { return prog_path_ + "/" + file; }

std::string DbUpdater::ReportDriveStatus(const std::string &letter) const {
  // The length test is needed because find also succeeds for "" and for "DE", both at 0. With two
  // media folders only D and E can be present; F has index 2 and gives "NOT".
  const size_t i = std::string(kDriveLetters).find(letter);
  if (letter.size() != 1 || i == std::string::npos || i >= media_.size() || !IsFolder(media_[i]))
    return "NOT";
  return letter;
}

UpdateStep DbUpdater::Check(std::string &db_date_new) {
  // Resets the caller's stamp first, so that a failed check does not leave one from an earlier
  // call.
  db_date_new.assign(1, '0');
  const UpdateStep failed{kNoConnectionCheck, true};
  if (server_.empty())
    return failed;
  const FetchReply reply = fetcher_.Get(Url("DBdatumi.txt"), timeout_ms_);
  const Got got = Judge(reply);
  if (got == Got::Missing)
    return {kFileNotFound, true};
  if (got == Got::Failed)
    return failed;
  // The caller holds the server's stamp from here on, even when the comparison below finds nothing
  // newer.
  db_date_new = reply.body;
  std::string installed;
  FsError e;
  if (!ReadFileBytes(Installed(kStampFile), installed, e) || installed.empty())
    return failed;
  // Equal stamps count as up to date, so the same edition is not offered twice.
  if (StampNumber(FirstValue(installed)) >= StampNumber(db_date_new))
    return {"There are no new updates available", true};
  return {kNewAvailable, false, true};
}

UpdateStep DbUpdater::Update(const std::string &db_date_new) {
  // Unlike the failure in Check, this one leaves the window open, so the user can press "Update"
  // again.
  const UpdateStep failed{kNoConnectionUpdate};
  // Both files are fetched and checked before anything is replaced.
  std::string files[2];
  const char *names[2] = {"Osam87.ini", "Sesta87.ini"};
  const int min_fields[2] = {kAirportFieldsToInstall, kRunwayFieldsToInstall};
  for (int i = 0; i < 2; ++i) {
    if (server_.empty())
      return failed;
    FetchReply reply = fetcher_.Get(Url(names[i]), timeout_ms_);
    const Got got = Judge(reply);
    if (got == Got::Missing)
      return {kFileNotFound};
    if (got == Got::Failed)
      return failed;
    // The line end is added before the test, so the size limit applies to the bytes that will be
    // written.
    files[i] = std::move(reply.body) + "\r\n";
    if (!Installable(files[i], min_fields[i]))
      return failed;
  }
  const FsError e = ReplaceDatabase(prog_path_, {files[0], files[1], db_date_new + "\r\n"});
  if (e != FsError::None)
    return failed;
  return {kUpdated};
}

UpdateStep DbUpdater::CdCheck(std::string &db_date_new) {
  // Forgets the medium of an earlier call, so a search that finds nothing ends in "CD Not Found!".
  cd_root_.clear();
  for (const char *l = kDriveLetters; *l; ++l) {
    const std::string letter(1, *l);
    if (ReportDriveStatus(letter) == "NOT")
      continue;
    // The index is in range because ReportDriveStatus has already refused letters beyond the end
    // of media_. The first folder in letter order that holds the stamp file wins.
    const std::string &root = media_[static_cast<size_t>(l - kDriveLetters)];
    if (IsFile(root + "/DBdatumCD.txt")) {
      cd_root_ = root;
      break;
    }
  }
  if (cd_root_.empty())
    return {"CD Not Found!"};
  std::string content;
  FsError e;
  if (!ReadFileBytes(cd_root_ + "/DBdatumCD.txt", content, e))
    return {AccessMessage(e)};
  const std::string cd_stamp = FirstValue(content);
  if (cd_stamp.empty())
    return {kFileNotFound};
  db_date_new = cd_stamp;
  std::string installed;
  // An unreadable installed stamp stops the import with its own file message, whereas Check
  // reports it as a lost connection.
  if (!ReadFileBytes(Installed(kStampFile), installed, e))
    return {AccessMessage(e)};
  if (StampNumber(FirstValue(installed)) >= StampNumber(cd_stamp))
    return {"There are no new updates available on this CD", true};
  return {kNewAvailable, false, false, true};
}

UpdateStep DbUpdater::CdCopy() {
  const char *sources[3] = {"Osam87.ini", "Sesta87.ini", "DBdatumCD.txt"};
  DatabaseEdition cd;
  // Runs parallel to sources, so the loop fills the edition by index. The stamp is third and is
  // exempt from the database-text test, which covers indexes 0 and 1.
  std::string *contents[3] = {&cd.airports, &cd.runways, &cd.stamp};
  for (int i = 0; i < 3; ++i) {
    FsError e;
    if (!ReadFileBytes(cd_root_ + "/" + sources[i], *contents[i], e))
      return {AccessMessage(e)};
    // A CD file that is no database text, or one larger than the search
    // reads, is not installed (no message).
    if (i < 2 &&
        !Installable(*contents[i], i == 0 ? kAirportFieldsToInstall : kRunwayFieldsToInstall))
      return {};
  }
  const FsError e = ReplaceDatabase(prog_path_, cd);
  if (e != FsError::None)
    return {AccessMessage(e)};
  return {kUpdated};
}

} // namespace zarn
