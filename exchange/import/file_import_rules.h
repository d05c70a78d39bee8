#pragma once

#include "exchange/import/import_engine.h"
#include "exchange/import/import_items.h"

#include <QString>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

class IniFile;
class QWidget;
struct ProgramState;
struct SafetyCopyRun;

// The caption of the import window and of its messages.
inline constexpr const char* FileImportCaption = "テキストファイルの取り込み";

// The settings file's section of the import window: its options and place.
inline constexpr std::string_view FileImportSection = "FILE IMPORT";

// The import window's decisions that need no widgets: its options in the settings file, the
// checks before a run, the safety copy and the run itself, and the final message.

struct FileImportSettings {
    QString File;
    int ImportType = 0;   // 0 add, 1 update
    int MatchingItem = 0; // 0 record number, 1 customer code
    bool SkipRecord = false;
    bool NotAutoSupplement = false;
    bool SetCorp = false;
    int SetCorpType = 0;
    bool PriorityClass = true;
};

FileImportSettings LoadFileImportSettings(const IniFile& ini);
// Written only after a completed import.
void SaveFileImportSettings(IniFile& ini, const FileImportSettings& settings);

// The keyword and protected-memo items named by the program's own captions, as 一括セット and
// the mapping grid show and recognise them.
ImportCaptions ImportCaptionsOf(const ProgramState& state);

// Whether an item whose values only an administrator may write has a source.
bool ProtectedItemMapped(const ImportSourceMap& sources);

// The message that stops a run before anything is asked, or nothing.
std::optional<QString> ImportStartRefusal(bool fileLoaded, const ImportSourceMap& sources,
                                          const ProgramState& state);

inline constexpr const char* NoSourceText = "入力する項目がセットされていません  ";
inline constexpr const char* OneLineOnlyText =
    "指定したテキストファイルには  \r\n内容が１件しかありませんでした  ";
inline constexpr const char* CustomCodeIgnoredText =
    "顧客コードで突き合わすため  \r\n顧客コード欄にセットした内容は反映されません  ";
inline constexpr const char* ImportConfirmText =
    "テキストファイルの取り込みを開始します  \r\nよろしいですか？  ";
inline constexpr const char* FileChangedReloadedText =
    "取り込むテキストファイルが読み込んだ後に変更されていたため  \r\n"
    "読み込み直しました（まだ何も取り込んでいません）  \r\n\r\n";
inline constexpr const char* RecordLimitText =
    "最大登録件数10万件に達しました  \r\nこれ以上登録できません  ";

// What the window has set up for a run, as the questions before it read it.
struct ImportStartRequest {
    bool FileLoaded = false;
    std::int64_t LineCount = 0; // lines of the file as checked
    bool SkipFirstLine = false;
    bool Update = false;
    bool MatchByCustomCode = false;
};

// Where the questions before a run stopped; Go when the run may start.
enum class ImportStart { Go, Refused, NoLines, NothingLeft, Declined };

// The questions before a run, asked over `owner` in their order: a refusal (see
// ImportStartRefusal), a file without a line to import, the customer code's own sources
// dropped when an update matches by the customer code (the window shows the cleared item
// through `showClearedItem`) with nothing left to import, and the user's yes.
ImportStart ConfirmImportStart(QWidget* owner, const ImportStartRequest& request,
                               ImportSourceMap& sources, const ProgramState& state,
                               const std::function<void(int item)>& showClearedItem);

// The final message of a run: the lines read and stored, and what the log holds of the others
// (see ImportLogSummary).
QString ImportCompletionMessage(bool update, const ImportRunResult& result);
// The message of a run that the record limit ended: from which line of the file to go on, or,
// where the lines stored are no longer the file's, how to bring the book back first.
QString ImportRecordLimitMessage(const ImportRunResult& result, bool skipFirstLine);
// The message of a run that stored nothing because lines of the file name groups the book
// lacks: the names, by what keeps each from the book, the lines and how to take them. When the
// book can have none of those groups, the message asks whether to take their lines without
// them (an update: with the groups the records have), and ImportOffersUngrouped is true.
QString ImportMissingGroupsMessage(const ImportMissingGroups& missing, bool update = false);
bool ImportOffersUngrouped(const ImportMissingGroups& missing);

// The error log of the data folder.
QString ImportErrorLogPath(const ProgramState& state);

// Copies the open book's tables into the safety folder `folder` of the data folder, with the
// record of the run that made it when one is given (see SafetyCopyRun); false when that failed,
// and the import must then not start: `failure` (if given) then names the file and why.
bool MakeImportSafetyCopy(const ProgramState& state, QString* failure = nullptr,
                          const QString& folder = QString::fromLatin1(ImportSafetyFolder),
                          const SafetyCopyRun* run = nullptr);

// Shown before a run while copies are held (see ChooseImportSafetyFolder): the user may let go of
// those no longer needed; answers whether the run goes on.
using HeldCopiesReview = std::function<bool()>;

// Runs the import with the safety copy of the open book made once the run has passed its checks,
// into the first safety folder that holds no held copy: a held copy is never replaced. While
// copies are held, `review` is asked first; without one the run goes on where a folder is free.
// The copy is held from just before the run first changes the book, and let go when the run ends
// without telling the user to restore the book from it: a run that stored nothing, or that ended
// whole, however it ends. Raises what the run raises, EAbort when the review declined, and
// EInOutError when every folder is held (nothing is stored) or the copy fails.
ImportRunResult RunImportWithSafetyCopy(const ProgramState& state, ImportEngine& engine,
                                        const QString& file, const std::function<void()>& step = {},
                                        const HeldCopiesReview& review = {});
