#pragma once

#include "base/ansi_string.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class IniFile;
class InstanceLock;

// The number of phone-book regions; the region tables below share one index.
inline constexpr int RegionCount = 7;
inline constexpr int DriveSlots = 26;
inline constexpr int GroupCount = 11;
// A group name takes at most this many CP932 bytes.
inline constexpr int GroupNameMaxBytes = 20;
inline constexpr int KeywordCount = 8;
inline constexpr int ProtectMemoCount = 10;

// Data subfolder of each region below the disc root or its hard-disk base folder.
inline constexpr std::array<const char*, RegionCount> RegionFolders = {
    "Dt01/", "Dt02/", "Dt03/", "Dt04/", "Dt05/", "Dt06/", "Dt07/"};

// The regions' identifiers in settings and install records.
inline constexpr std::array<const char*, RegionCount> RegionCodes = {
    "Hokkaido Tohoku", "Kanto", "Tokyo", "Cyubu", "Kinki", "Cyugoku Shikoku", "Kyusyu Okinawa"};

// The regions as the user sees them (UTF-8).
inline constexpr std::array<const char*, RegionCount> RegionNames = {
    "北海道・東北", "関東", "東京都", "中部", "近畿", "中国・四国", "九州・沖縄"};

// The outside map programs and services, indexed by MapProgram (UTF-8).
inline constexpr std::array<const char*, 11> MapProgramNames = {
    "AtlasMate4/5",
    "プロアトラス2002",
    "プロアトラスＷ～Ｗ３/SV～SV7",
    "電子地図帳Ｚ[zi]Ⅱ～５",
    "いつもNAVI",
    "MapFanⅣ/Ⅴ",
    "MapFan.net",
    "MapFan PLANNER1/2",
    "スーパーマップル・デジタル Ver.1～17",
    "グランマップ東京都全域版",
    "Google マップ"};

// The outside route programs, indexed by RouteProgram (UTF-8).
inline constexpr std::array<const char*, 2> RouteProgramNames = {"駅すぱあと", "乗換案内"};

// One address book of the data folder, in display order.
struct AddressBookEntry {
    enum State : std::uint8_t { Normal = 0, DeletePending = 1, RenamePending = 2 };

    AnsiString Name;   // display name; empty while a deletion is pending
    AnsiString Folder; // subfolder of AdrsFolder, no path and no trailing separator
    std::uint8_t State = Normal;
};

// The program's long-lived settings, folders and run-time facts. Every window reads the one
// instance, programState(), on the GUI thread; the start-up, the settings load and the dialogs
// that own a value write it. Before the settings are loaded every text is empty, every flag
// false and every number 0. Folder values end with "/"; PhoneBookRoot does not. Texts are CP932
// unless they are paths, which are held as the file system names them.
struct ProgramState {
    // Folders.
    QString ExeFolder;
    QString SettingsFolder;
    QString DataFolder;
    QString AdrsFolder;
    QString OtherFolder;
    QString HistoryFolder;
    QString LayoutFolder;
    QString LabelFolder;
    QString CardFolder;
    QString DesignFolder;
    bool DataPathDefaulted = false;

    // Phone-book data location.
    QString PhoneBookRoot;
    std::array<bool, RegionCount> RegionUse{};
    std::array<bool, RegionCount> AreaOnHdd{};
    std::array<QString, RegionCount> AreaHddFolder;
    std::array<QString, DriveSlots> DriveList;
    std::int32_t DriveCount = 0;

    // Address books and their captions.
    std::vector<AddressBookEntry> AddressBooks;
    std::int32_t CurrentBook = 0;
    AnsiString AdrsName;
    bool ChooseBookAtStart = false;
    std::array<AnsiString, GroupCount> GroupNames;
    std::array<AnsiString, KeywordCount> KeywordCaptions;
    std::array<std::uint8_t, KeywordCount> KeywordModes{};
    std::array<AnsiString, ProtectMemoCount> ProtectMemoCaptions;
    std::array<std::uint8_t, ProtectMemoCount> ProtectMemoModes{};
    std::int32_t DefaultSender = 0;

    // Access control and protected values, all in their stored (encrypted) form.
    AnsiString AdminPassword;
    bool AdminMode = false;
    AnsiString StartPassword;
    AnsiString CommonMyNumber;
    AnsiString MyNumberLabel;

    // Settings switches of Zelmot215.ini (readSettingSwitches).
    bool ShowSplash = false;
    std::int32_t HistoryCount = 0;
    bool AutoSaveOnRecordChange = false;
    bool AutoSaveOnClose = false;
    bool ConfirmBeforeSave = false;
    bool SkipSearchedData = false;
    bool CheckSameNumber = false;
    bool ListBackgroundPaint = false;
    std::uint32_t ListBackgroundColor = 0; // COLORREF 0x00BBGGRR
    std::int32_t MapProgram = 0;
    std::int32_t MapSearchKind = 0;
    std::int32_t RouteProgram = 0;
    bool UpdateCheck = false;
    bool ShowNotices = false;
    AnsiString UpdateHost;
    AnsiString UpdateCheckPath;
    AnsiString UpdateDownloadPath;

    // Run-time facts.
    bool FirstRun = false;
    std::unique_ptr<InstanceLock> InstanceMutex; // held until the program ends
    std::optional<QByteArray> ObjectClipboard;   // layout objects between print editors

    ProgramState();
    ~ProgramState();
    ProgramState(ProgramState&&) noexcept;
    ProgramState& operator=(ProgramState&&) noexcept;

    // Sets DataFolder and its seven subfolders together, so they never disagree.
    void setDataFolder(const QString& folder);

    // Records a region's hard-disk copy under baseFolder, or, with an empty folder, that the
    // region is not on the hard disk; AreaOnHdd and AreaHddFolder change together.
    void setAreaHddFolder(int region, const QString& baseFolder);

    // Protected data (My Numbers, protected memos, the protected note) may be shown, copied,
    // exported, printed and edited only while no administrator password is stored or
    // administrator mode is on. The stored password is never decrypted for this test.
    bool ProtectedDataAccessible() const { return AdminPassword.empty() || AdminMode; }

    // The switch to administrator mode is offered only while a password is stored.
    bool AdminModeSwitchEnabled() const { return !AdminPassword.empty(); }
};

// The one program-wide state.
ProgramState& programState();

// The default host of the update server, the value of [UPDATE PARAMETER] Domain when missing.
inline constexpr const char* DefaultUpdateHost = "update.qwx.example";

// Reads the values that come straight from keys of Zelmot215.ini, with their defaults and
// bounds: the settings switches, the regions in use and the caption of the shared My Number.
void readSettingSwitches(const IniFile& ini, ProgramState& state);

// Reads the two passwords of the machine-wide key ("Type" the start-up password, "Point" the
// administrator password) in their stored form; a missing or unreadable key or value leaves
// the password empty, which means no password.
void readMachinePasswords(ProgramState& state);

// The program's settings file, Zelmot215.ini in the settings folder.
QString programSettingsFile();

// Writes the data folder to [BASE] DataPath of the settings file at once: after a fallback
// replaced an unusable one, or when the user moved to a restored folder.
void SaveDataPath(const ProgramState& state);

// A group name as the group dialog stores it: blanks of either width, tabs and line breaks taken
// off both ends. A name read from elsewhere goes through it before it is compared with
// the book's names, so that a name the dialog stores is always found again.
QString StoredGroupName(const QString& typed);
