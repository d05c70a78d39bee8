#pragma once

#include "base/ansi_string.h"
#include "base/colorref.h"
#include "common/app/help_context.h"
#include "common/app/program_state.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class IniFile;
struct Volume;

// What the environment dialog shows and OK applies, as plain values.
struct EnvironmentValues {
    std::array<bool, RegionCount> RegionUse{};
    QString PhoneBookRoot;
    QString DataFolder; // as typed, trimmed; checked by CheckDataFolder first
    int HistoryCount = 0;
    bool ShowSplash = false;
    bool AutoSaveOnRecordChange = false;
    bool AutoSaveOnClose = false;
    bool ConfirmBeforeSave = false;
    bool SkipSearchedData = false;
    bool CheckSameNumber = false;
    bool ListBackgroundPaint = false;
    COLORREF ListBackgroundColor = 0;
    int MapProgram = 0;
    int MapSearchKind = 0;
    int RouteProgram = 0;
    bool UpdateCheck = false;
    AnsiString MyNumberLabel;
    AnsiString MyNumber; // the plain digits
};

// The six change flags OK leaves for the caller (the update's MustTerminate is apart).
struct EnvironmentChanges {
    bool Areas = false;
    bool DataFolder = false;
    bool HistoryCount = false;
    bool ListColor = false;
    bool Cooperate = false;
    bool MyNumber = false;
};

enum class EnvironmentSaveResult { Saved, SettingsNotSaved, MyNumberNotSaved };

// The dialog's own [ENVIRONMENT] section.
struct EnvironmentFormSettings {
    int InitTab = 0;
    QStringList DataPathHistory; // most recent first
};

// What the environment dialog decides, without its widgets.
class TEnvironmentRules {
public:
    static constexpr int PageCount = 7;
    static constexpr int HistoryCountMin = 0;
    static constexpr int HistoryCountMax = 30;
    static constexpr int DataPathHistoryCount = 5;
    static constexpr int DataPathMaxLength = 200;
    static constexpr int MyNumberLabelMaxBytes = 22;
    static constexpr int MyNumberMaxLength = 13;
    static constexpr COLORREF DefaultListColor = 0xDFFFEF;
    static constexpr COLORREF InvalidMyNumberColor = 0xDFDFFF;
    static constexpr HelpTopic PageHelpContexts[PageCount] = {
        HelpTopic::EnvironmentBasic,       HelpTopic::EnvironmentAction,
        HelpTopic::EnvironmentAddressBook, HelpTopic::EnvironmentDisplay,
        HelpTopic::EnvironmentLinks,       HelpTopic::EnvironmentUpdate,
        HelpTopic::EnvironmentMyNumber};

    static EnvironmentFormSettings LoadFormSettings(const IniFile& ini);
    // Written only when the settings file exists.
    static void SaveFormSettings(const QString& settingsFile, const EnvironmentFormSettings& form);
    // The new data folder moves (or is added) to the top of the history.
    static void RememberDataFolder(QStringList& history, const QString& folder);

    // A drive entry of the drive list: the mount point, with its label in brackets.
    static QString DriveItem(const QString& drive, const QString& label);
    // The entry to select: the phone-book root's drive, else the first; -1 for an empty list.
    static int DriveSelection(const QStringList& drives, const QString& phoneBookRoot);
    // The labels of the given drives as the volume list names them (empty when unknown).
    static QStringList DriveLabels(const QStringList& drives, const std::vector<Volume>& volumes);

    // The map search methods offered for a map program, and the index kept after a switch.
    static QStringList MapSearchKinds(int mapProgram);
    static int ReselectedKind(int previous, int count);

    // The history-count edit's text as a number, or nothing when it is no plain number.
    static std::optional<int> HistoryCountText(const AnsiString& text);
    static bool HistoryCountInRange(int value) {
        return value >= HistoryCountMin && value <= HistoryCountMax;
    }
    enum class PageKey { PageUp, PageDown, Up, Down };
    // The position a key asks for (may lie outside the range, which the position refuses).
    static int SteppedHistoryCount(int position, PageKey key);

    enum class MyNumberPicture { None, Private, Corporate };
    struct MyNumberStatus {
        bool Valid = true;
        MyNumberPicture Picture = MyNumberPicture::None;
        QString CountText;
    };
    static MyNumberStatus CheckMyNumber(const AnsiString& digits);
    // The label combo's entries and the one to select (-1: none).
    static QStringList MyNumberLabels(const AnsiString& label, int& selected);

    enum class FolderCheck { Empty, Invalid, NotFixedDrive, NotWritable, Missing, Usable };
    // The data folder on this system: an absolute path on a local volume (not a disc, not a
    // network share) whose nearest existing folder the user can write. Any local file system
    // counts, whatever its device (overlay roots of containers, ZFS, ...).
    static FolderCheck
    CheckDataFolder(const QString& folder, const std::vector<Volume>& volumes,
                    const std::function<bool(const QString&)>& writable = &IsWritableFolder);
    // Whether the user may create files in the folder (a read-only mount answers false).
    static bool IsWritableFolder(const QString& folder);
    // The folder cleaned, with one trailing "/": the form compared and stored.
    static QString NormalizedFolder(const QString& folder);

    // The candidates of the change flags, before anything is applied.
    static EnvironmentChanges Changes(const EnvironmentValues& values, const ProgramState& state,
                                      const QString& originalDataPath,
                                      const AnsiString& storedMyNumber);
    // Every value into the state (the data folder normalised, the My Number in stored form).
    static void Apply(const EnvironmentValues& values, const AnsiString& storedMyNumber,
                      ProgramState& state);
    // Zelmot215.ini keys of the dialog, then Zelmot215.mnb, from the values as Apply would put
    // them in the state: the state changes only once they are saved. When the settings file
    // cannot be written it keeps its old contents and the My Number file is left alone; a My
    // Number file that cannot be written whole leaves the settings file written.
    static EnvironmentSaveResult SaveSettings(const QString& settingsFolder,
                                              const EnvironmentValues& values,
                                              const AnsiString& storedMyNumber,
                                              const AnsiString& adrsName);
    // The scrambled stored value through a temporary file, readable by its owner only.
    static bool WriteMyNumberFile(const QString& fileName, const AnsiString& stored);

    // Messages.
    static constexpr const char* NoRegionMessage = "検索対象地域を１つ以上指定してください  ";
    static constexpr const char* EmptyFolderMessage = "フォルダーを指定してください  ";
    static constexpr const char* InvalidFolderMessage = "指定したフォルダーは無効です  ";
    static constexpr const char* DriveTypeMessage =
        "ハードディスクドライブか  \r\nリムーバブルドライブを指定してください  ";
    static constexpr const char* NotWritableMessage =
        "指定したフォルダーには書き込みができません  \r\n"
        "書き込みのできるフォルダーを指定してください  ";
    static constexpr const char* CreateFolderQuestion =
        "指定したフォルダーが見つかりません  \r\n作成してもよろしいですか？  ";
    static constexpr const char* CreateFolderFailedMessage = "フォルダーが作成できませんでした  ";
    static constexpr const char* EmptyLabelMessage =
        "マイナンバーの表示名を設定しない場合  \r\n「共通マイナンバー」と表示されます  ";
    static constexpr const char* MyNumberSaveFailedMessage = "マイナンバーの保存できませんでした  ";
    static constexpr const char* NoOpticalDriveMessage =
        "使用可能なDVD-ROMドライブが検出できませんでした  \r\n"
        "DVD-ROMを使用した検索を利用できません  ";
    static constexpr const char* BrowseTitle = "データの保存先を指定してください";
};
