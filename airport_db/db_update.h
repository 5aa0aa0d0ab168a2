#pragma once
// The database update: from the update server ("Check", then "Update") or
// from an update CD. Plain logic over a fetcher and the file system; the
// update window shows what each step returns.

#include <string>
#include <vector>

namespace zarn {

/// One HTTP GET, whole body as bytes.
struct FetchReply {
  bool ok = false; ///< the transfer completed (no time-out, no network error)
  int status = 0;  ///< the HTTP status, 0 when none came
  std::string body;
};

class Fetcher {
public:
  virtual ~Fetcher() = default;
  /// Fetches `url`; gives up after `timeout_ms` without a completed reply.
  virtual FetchReply Get(const std::string &url, int timeout_ms) = 0;
};

/// What the window does after a step: the message (none when empty), and
/// whether it then closes or enables "Update".
struct UpdateStep {
  std::string message;
  bool close_window = false;
  bool enable_update = false;
  bool go_on = false; ///< CD import: the new database may now be copied
};

/// The update server's base address: the `address=` line of update.ini in
/// the program folder; empty when the file or the line is missing.
std::string ReadUpdateServerAddress(const std::string &prog_path);

/// Media folders in the order of the drive letters D, E, ..., M, B, A: the
/// folders under /media/$USER, /run/media/$USER and /mnt, sorted by name.
std::vector<std::string> MediaFolders();

class DbUpdater {
public:
  /// `media` stands for the drives D, E, F, G, H, I, J, K, L, M, B, A in
  /// that order; a 13th folder is never tried.
  DbUpdater(std::string prog_path, std::string server_address, Fetcher &fetcher,
            std::vector<std::string> media, int timeout_ms = 30000);

  /// "Check for available updates online": sets `db_date_new` to the
  /// server's stamp when it is newer.
  UpdateStep Check(std::string &db_date_new);
  /// "Update": fetches both files, checks that both are database text,
  /// then replaces both and the stamp together.
  UpdateStep Update(const std::string &db_date_new);
  /// "Import files from a CD", first half: finds the CD and compares its
  /// stamp; `go_on` when its database is newer (then `CdCopy`).
  UpdateStep CdCheck(std::string &db_date_new);
  /// Second half: copies the CD's files over the installed ones, the stamp
  /// last, all together or not at all.
  UpdateStep CdCopy();

  /// "the letter" when media folder `letter` exists, else "NOT".
  std::string ReportDriveStatus(const std::string &letter) const;

private:
  std::string Url(const std::string &file) const;
  std::string Installed(const std::string &file) const;
  std::string prog_path_, server_;
  Fetcher &fetcher_;
  std::vector<std::string> media_;
  int timeout_ms_;
  std::string cd_root_;
};

} // namespace zarn
