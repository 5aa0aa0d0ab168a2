#pragma once
// The station configuration file WBconfig.txt (109 values, one a line): BOW
// and its arm, the load, name and arm of every seat station and baggage area,
// the three fuel values and the two station counts; and its backup copy
// WBconfigBackup.txt. The windows copy the texts to and from their boxes.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zarn {

inline constexpr int kWBConfigLines = 109;
inline constexpr const char *kWBConfigFile = "WBconfig.txt";
inline constexpr const char *kWBConfigBackupFile = "WBconfigBackup.txt";

/// The file's values, as the boxes hold them. Stations [1]..[24] and
/// [1]..[10]; [0] unused. Every station is kept, in use or not.
struct WBConfig {
  std::string BOW, BOWArm;                                 ///< lines 1, 2 (lb, in)
  std::array<std::string, 25> SeatLoad, SeatName, SeatArm; ///< lines 3-26, 27-50, 51-74
  std::array<std::string, 11> BaggLoad, BaggName, BaggArm; ///< lines 75-84, 85-94, 95-104
  std::array<std::string, 4> Fuel; ///< lines 105-107: [1] initial, [2] taxi, [3] burned (lb)
  /// Lines 108, 109, within 1..24 and 1..10; none when the line is not a whole
  /// number (the count in force then stays).
  std::optional<int> NumSeats = 1, NumBaggAreas = 1;
  /// The arm lines as plain numbers (the weight-and-balance window's writer)
  /// rather than the station window's quoted box texts.
  bool arms_as_numbers = true;

  bool operator==(const WBConfig &) const = default;
};

/// The whole file: 109 lines, each ending in CR LF; texts quoted (a line break
/// inside a text is written as a blank), the counts as whole numbers.
std::string SerializeWBConfig(const WBConfig &c);

/// Reads a file's content: each of lines 1 to 107 as a text, quoted or not
/// (one leading and one trailing quote are taken off, so a quote inside a
/// name stays there and never shifts the lines after it); lines 108 and 109
/// as whole numbers, bounded to 1..24 and 1..10. None when the content has
/// fewer than 109 lines.
std::optional<WBConfig> ParseWBConfig(std::string_view content);

/// The configuration the program ships: a ten-seat cabin with crew seats,
/// club seats and three baggage areas, arms in inches, and a light loading.
WBConfig ShippedWBConfig();

/// The configuration in `folder`'s WBconfig.txt; the shipped one when the file
/// is missing or short.
WBConfig ReadWBConfig(const std::string &folder);

/// Writes WBconfig.txt in `folder` atomically. False when it cannot be written
/// (the old file then stands unchanged).
bool WriteWBConfig(const std::string &folder, const WBConfig &c);

/// Arm (in) of a file's arm text: the whole text as a number, else none.
std::optional<double> ArmValue(std::string_view text);

/// What the weight-and-balance window's reader sets besides its boxes:
/// SeatArmIn and BaggArmIn from the arm texts (a text that is not a number
/// leaves that arm as it was) and NumSeats and NumBaggAreas (when readable).
void ApplyWBConfigToState(const WBConfig &c);

/// The weight-and-balance window's writer: the arm lines become the numbers
/// SeatArmIn and BaggArmIn, the counts NumSeats and NumBaggAreas (bounded).
void TakeArmsAndCountsFromState(WBConfig &c);

/// The station window's writer: an empty arm box becomes "0"; SeatArmIn and
/// BaggArmIn take each box's numeric prefix ("1.2.3" gives 1.2); NumSeats and
/// NumBaggAreas the count texts as whole numbers (halves to even), bounded to
/// 1..24 and 1..10. The arm lines stay the box texts, quoted.
void TakeStationBoxes(WBConfig &c, std::string_view seat_count, std::string_view bagg_count);

/// Station count bounded to 1..max.
int BoundedCount(double count, int max);

/// Copies WBconfig.txt over WBconfigBackup.txt. False when WBconfig.txt
/// cannot be read or the backup cannot be written (an old backup then stands).
bool BackupWBConfig(const std::string &folder);

/// Copies WBconfigBackup.txt over WBconfig.txt. False when there is no
/// backup to read or WBconfig.txt cannot be written; WBconfig.txt is then
/// unchanged.
bool RestoreWBConfig(const std::string &folder);

/// Prompts and messages of the two backup buttons (line breaks CR LF).
inline constexpr const char *kWBWarningTitle = "Warning!";
inline constexpr const char *kWBBackupQuestion =
    "CAUTION!\r\nTHIS ACTION WILL OVERWRITE ANY PREVIOUS BACKUP FILE!\r\n\r\n\r\n"
    "       WOULD YOU LIKE TO CONTINUE?";
inline constexpr const char *kWBBackupFailed =
    "The backup file could not be written.\r\nThe previous backup file is unchanged.";
inline constexpr const char *kWBRestoreQuestion =
    "YOU ARE ABOUT TO REPLACE THE CURRENT VALUES IN THIS FORM\r\n"
    "WITH THE ONES FROM A BACKUP FILE!\r\n\r\n\r\n\r\n"
    "              WOULD YOU LIKE TO CONTINUE?";
inline constexpr const char *kWBNoBackup =
    "No Backup file found\r\nYou must create a backup file first,\r\nthen you can retrieve it.";
inline constexpr const char *kWBRestartQuestion =
    "YOU MUST RESTART THE PROGRAM IN ORDER\r\nTO USE RESTORED DATA FROM BACKUP!\r\n\r\n\r\n\r\n"
    "              EXIT PROGRAM NOW?";

} // namespace zarn
