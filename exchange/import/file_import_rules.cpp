/*
 * The rules behind the file-import window, kept apart from its widgets: its saved settings, the
 * checks before a run, the texts shown after a run, and a run wrapped with a safety copy of the
 * open book. ConfirmImportStart refuses, drops customer-code sources or asks the user, in a fixed
 * order, and may change the caller's source map. RunImportWithSafetyCopy gives the engine two
 * hooks, one that makes the copy and one that holds it. When the run ends, it lets the held copy
 * go unless the result advises restoring the book from it. Every message goes through
 * importMessage under the import caption.
 */
#include "exchange/import/file_import_rules.h"

#include "base/cp932_codec.h"
#include "base/exceptions.h"
#include "common/app/app_message_box.h"
#include "common/app/folder_helpers.h"
#include "common/app/program_state.h"
#include "common/text/stored_path.h"
#include "exchange/backup/backup_layout.h"
#include "exchange/backup/file_set_copy.h"
#include "exchange/backup/held_safety_copies.h"
#include "exchange/import/import_error_log.h"
#include "exchange/import/import_held_copies_rules.h"
#include "exchange/maintenance/maintenance_steps.h"
#include "platform/ini_file.h"

#include <QDir>
#include <optional>

namespace {

// Item numbers that ImportStartRefusal refuses to map unless the program state grants access to
// protected data.
bool isProtectedItem(int item) {
    return item == 18 || (item >= 41 && item <= 45) || (item >= 64 && item <= 74);
}

// Returns the message box's result, which ConfirmImportStart compares with MessageBoxResult::Yes.
int importMessage(QWidget* owner, const QString& text, unsigned flags) {
    return AppMessageBox(owner, text, QString::fromUtf8(FileImportCaption), flags);
}

// An update matching by the customer code cannot also change it: its sources are dropped.
// False when nothing is left to import.
bool dropCustomCodeSources(QWidget* owner, ImportSourceMap& sources,
                           const std::function<void(int item)>& showClearedItem) {
    // The warning comes first whatever remains; showClearedItem may be empty, and then only the
    // map is cleared.
    importMessage(owner, QString::fromUtf8(CustomCodeIgnoredText), MessageBoxFlags::Exclamation);
    sources.clearItem(ImportCustomCodeItem);
    if (showClearedItem)
        showClearedItem(ImportCustomCodeItem);
    if (sources.anySource())
        return true;
    importMessage(owner, QString::fromUtf8(NoSourceText), MessageBoxFlags::Information);
    return false;
}

} // namespace

// Every integer choice is read as 0 unless it is exactly 1, so a stored 2 or -1 becomes 0;
// PriorityClass alone defaults to true when the key is absent.
FileImportSettings LoadFileImportSettings(const IniFile& ini) {
    FileImportSettings settings;
    settings.File = PathFromStoredText(ini.ReadString(FileImportSection, "File", AnsiString()));
    settings.ImportType = ini.ReadInteger(FileImportSection, "ImportType", 0) == 1 ? 1 : 0;
    settings.MatchingItem = ini.ReadInteger(FileImportSection, "MatchingItem", 0) == 1 ? 1 : 0;
    settings.SkipRecord = ini.ReadBool(FileImportSection, "SkipRecord", false);
    settings.NotAutoSupplement = ini.ReadBool(FileImportSection, "NotAutoSupplement", false);
    settings.SetCorp = ini.ReadBool(FileImportSection, "SetCorp", false);
    settings.SetCorpType = ini.ReadInteger(FileImportSection, "SetCorpType", 0) == 1 ? 1 : 0;
    settings.PriorityClass = ini.ReadBool(FileImportSection, "PriorityClass", true);
    return settings;
}

void SaveFileImportSettings(IniFile& ini, const FileImportSettings& settings) {
    // The name as it stands, blanks at its ends included: the settings file keeps them inside
    // quotes, and the name without them would be another file.
    ini.WriteString(FileImportSection, "File", StoredPathText(settings.File));
    // Values are written as they are, without the 0/1 narrowing; the next load narrows them again.
    ini.WriteInteger(FileImportSection, "ImportType", settings.ImportType);
    ini.WriteInteger(FileImportSection, "MatchingItem", settings.MatchingItem);
    ini.WriteBool(FileImportSection, "SkipRecord", settings.SkipRecord);
    ini.WriteBool(FileImportSection, "NotAutoSupplement", settings.NotAutoSupplement);
    ini.WriteBool(FileImportSection, "SetCorp", settings.SetCorp);
    ini.WriteInteger(FileImportSection, "SetCorpType", settings.SetCorpType);
    ini.WriteBool(FileImportSection, "PriorityClass", settings.PriorityClass);
}

// Copies as many captions as each captions array holds, so the state's arrays must have at least
// that many entries.
ImportCaptions ImportCaptionsOf(const ProgramState& state) {
    ImportCaptions captions;
    for (std::size_t k = 0; k < captions.Keywords.size(); ++k)
        captions.Keywords[k] = toWide(state.KeywordCaptions[k]);
    for (std::size_t k = 0; k < captions.ProtectMemos.size(); ++k)
        captions.ProtectMemos[k] = toWide(state.ProtectMemoCaptions[k]);
    return captions;
}

// Scans every item from 1 to ImportItemCount; the first mapped protected item is enough.
bool ProtectedItemMapped(const ImportSourceMap& sources) {
    for (int item = 1; item <= ImportItemCount; ++item) {
        if (isProtectedItem(item) && sources.hasSource(item))
            return true;
    }
    return false;
}

// The checks run in a fixed order (no file, no source, a protected item without access) and the
// first one that fails gives the text; nullopt means the start may go on.
std::optional<QString> ImportStartRefusal(bool fileLoaded, const ImportSourceMap& sources,
                                          const ProgramState& state) {
    if (!fileLoaded)
        return QStringLiteral("テキストファイルが読み込まれていません  ");
    if (!sources.anySource())
        return QString::fromUtf8(NoSourceText);
    if (!state.ProtectedDataAccessible() && ProtectedItemMapped(sources))
        return QStringLiteral("管理者モードでなければマイナンバー項目や  \r\n"
                              "保護メモ項目などに対して取り込むことはできません  ");
    return std::nullopt;
}

ImportStart ConfirmImportStart(QWidget* owner, const ImportStartRequest& request,
                               ImportSourceMap& sources, const ProgramState& state,
                               const std::function<void(int item)>& showClearedItem) {
    // A refusal is shown as information, and nothing in the source map changes.
    if (const auto refusal = ImportStartRefusal(request.FileLoaded, sources, state)) {
        importMessage(owner, *refusal, MessageBoxFlags::Information);
        return ImportStart::Refused;
    }
    // With 1 line and the first line skipped, 1 - 1 = 0 lines remain, so the run stops here as
    // NoLines.
    if (request.LineCount - (request.SkipFirstLine ? 1 : 0) < 1) {
        importMessage(owner, QString::fromUtf8(OneLineOnlyText), MessageBoxFlags::Information);
        return ImportStart::NoLines;
    }
    // Only an update that matches by customer code and also maps that item reaches this step; the
    // item's sources leave the caller's map for good, even when the user later declines.
    if (request.Update && request.MatchByCustomCode && sources.hasSource(ImportCustomCodeItem) &&
        !dropCustomCodeSources(owner, sources, showClearedItem))
        return ImportStart::NothingLeft;
    // The question defaults to No, so only an explicit Yes returns Go.
    if (importMessage(owner, QString::fromUtf8(ImportConfirmText),
                      MessageBoxFlags::YesNoDefaultNo) != MessageBoxResult::Yes)
        return ImportStart::Declined;
    return ImportStart::Go;
}

QString ImportCompletionMessage(bool update, const ImportRunResult& result) {
    const QString head = update ? QStringLiteral("テキストファイルの更新取り込みが完了しました  ")
                                : QStringLiteral("テキストファイルの追加取り込みが完了しました  ");
    const QString done = update ? QStringLiteral("更新件数 : ") : QStringLiteral("登録件数 : ");
    // The line count and the done count are both shown; only the done count's label depends on the
    // mode.
    QString text = head + QStringLiteral("\r\n\r\n読込件数 : ") + QString::number(result.LineNo) +
                   QStringLiteral(" 件  \r\n") + done + QString::number(result.DoneCount) +
                   QStringLiteral(" 件  ");
    const QString logged =
        ImportLogSummary(result, update, QString::fromLatin1(ImportErrorLogName));
    // The log summary is added only when it has text; side-file failures always come last.
    if (!logged.isEmpty())
        text += QStringLiteral("\r\n") + logged;
    return text + ImportSideFileFailuresText(result.SideFileFailures);
}

QString ImportRecordLimitMessage(const ImportRunResult& result, bool skipFirstLine) {
    // The line the limit refused is the run's last.
    const qint64 lastStored = (skipFirstLine ? 1 : 0) + result.LineNo - 1;
    return QString::fromUtf8(RecordLimitText) + QStringLiteral("\r\n\r\n") +
           ImportContinuationAdvice(result.StoredNow, lastStored, true, result.SafetyFolder,
                                    result.DoneCount > 0);
}

namespace {

// Each name is shown in 「」 brackets and the names are joined with 、; a trailing … marks that more
// names exist than are listed.
QString groupNameList(const ImportGroupNames& names) {
    QStringList shown;
    for (const AnsiString& name : names.Names)
        shown << QStringLiteral("「%1」").arg(toWide(name));
    if (names.More)
        shown << QStringLiteral("…");
    return shown.join(QStringLiteral("、"));
}

// The names the book cannot have, each kind with its reason and its lines.
QString unnameableGroups(const ImportMissingGroups& missing) {
    // Empty when neither kind has a line; ImportMissingGroupsMessage uses that emptiness to leave
    // out its hint about importing without a group.
    QString text;
    if (missing.TooLong.LineCount > 0)
        text += QStringLiteral("%1バイトを超えるため設定できないグループ名 : %2  \r\n"
                               "件数 : %3 件  \r\n\r\n")
                    .arg(GroupNameMaxBytes)
                    .arg(groupNameList(missing.TooLong))
                    .arg(missing.TooLong.LineCount);
    if (missing.NoUnusedGroup.LineCount > 0)
        text += QStringLiteral("空いているグループが足りないため設定できないグループ名 : %1  \r\n"
                               "件数 : %2 件  \r\n"
                               "（空いているグループはデータも取り込む行も無いグループです）  "
                               "\r\n\r\n")
                    .arg(groupNameList(missing.NoUnusedGroup))
                    .arg(missing.NoUnusedGroup.LineCount);
    return text;
}

} // namespace

// True only when every line with a missing group names one the book cannot have: no nameable
// lines, and at least one unnameable line.
bool ImportOffersUngrouped(const ImportMissingGroups& missing) {
    return missing.Nameable.LineCount == 0 && missing.unnameableLineCount() > 0;
}

QString ImportMissingGroupsMessage(const ImportMissingGroups& missing, bool update) {
    // The offer case asks a question, since nothing has been imported yet; the other case only
    // reports a refusal.
    if (ImportOffersUngrouped(missing))
        return QStringLiteral("テキストファイルにアドレス帳に設定できないグループ名があるため  "
                              "\r\nまだ１件も取り込んでいません  \r\n\r\n") +
               unnameableGroups(missing) +
               (update ? QStringLiteral("これらの行はグループを変えずに取り込みますか？  \r\n")
                       : QStringLiteral("これらの行はグループ無しで取り込みますか？  \r\n")) +
               QStringLiteral("ほかの行はそれぞれのグループで取り込みます  \r\n"
                              "グループ名を取り込めなかった行は  \r\n"
                              "データフォルダーの ") +
               QString::fromLatin1(ImportErrorLogName) +
               QStringLiteral(" へ出力します  \r\n"
                              "「いいえ」を選ぶと何も取り込みません  ");
    const QString unnameable = unnameableGroups(missing);
    return QStringLiteral("テキストファイルにアドレス帳に無いグループ名があるため  \r\n"
                          "１件も取り込みませんでした  \r\n\r\nグループ名 : ") +
           groupNameList(missing.Nameable) + QStringLiteral("  \r\nグループ名不一致件数 : ") +
           QString::number(missing.Nameable.LineCount) + QStringLiteral(" 件  \r\n\r\n") +
           unnameable +
           QStringLiteral("「グループ名の設定」でグループ名を設定してから  \r\n"
                          "取り込み直してください  \r\n") +
           (unnameable.isEmpty()
                ? QString()
                : QStringLiteral("設定できないグループ名の行は  \r\n"
                                 "取り込み直すときにグループ無しで取り込むこともできます  \r\n")) +
           QStringLiteral("グループ名を取り込まない場合は  \r\n"
                          "グループ名の行をクリアしてから取り込んでください  ");
}

QString ImportErrorLogPath(const ProgramState& state) {
    // No separator is put between the folder and the name.
    return state.DataFolder + QString::fromLatin1(ImportErrorLogName);
}

bool MakeImportSafetyCopy(const ProgramState& state, QString* failure, const QString& folder,
                          const SafetyCopyRun* run) {
    // With no book open, failure is filled only when a pointer is given, and no copy is attempted.
    const AddressBookEntry* book = OpenBookEntry(state);
    if (!book) {
        if (failure)
            *failure = QStringLiteral("アドレス帳が開かれていません  ");
        return false;
    }
    return MakeSafetyCopy(state, folder, book, false, failure, run);
}

namespace {

// The safety copy of one run: made into the first folder no held copy stands in, with the run's
// record; held from just before the run first changes the book; let go again when the run ends
// without telling the user to restore the book from it.
class RunSafetyCopy {
public:
    // Keeps references only, so the state and the review must outlive the object;
    // RunImportWithSafetyCopy keeps both alive for the whole run.
    RunSafetyCopy(const ProgramState& state, const HeldCopiesReview& review)
        : state_(state), review_(review) {}

    QString make() {
        // When some folders hold copies and a review is given, the user reviews them first. A
        // refusal aborts the run; otherwise the folder is chosen again, because the review may
        // have let copies go.
        ImportSafetyFolderChoice choice = ChooseImportSafetyFolder(state_);
        if (!choice.Held.empty() && review_) {
            if (!review_())
                throw EAbort();
            choice = ChooseImportSafetyFolder(state_);
        }
        // An empty folder means no free folder is left; the error text tells which folders are
        // held.
        if (choice.Folder.isEmpty())
            throw EInOutError(ImportSafetyFoldersHeldText(choice));
        const AddressBookEntry* book = OpenBookEntry(state_);
        if (!book)
            throw EInOutError(
                SafetyCopyFailedMessage(QStringLiteral("アドレス帳が開かれていません  ")));
        // From the copy on, a list gone tells of damage.
        if (!KeepHeldList(state_.DataFolder))
            throw EInOutError(HeldCopiesUnwrittenText(state_));
        const QString bookFolder = BookFolderPath(state_, *book);
        const std::optional<BookIdentity> identity =
            CountBookRun(state_.AdrsFolder, LiveBookFolders(state_), toWide(book->Folder));
        if (!identity)
            throw EInOutError(SafetyCopyFailedMessage(
                QStringLiteral("ファイル %1 を作成できません  ")
                    .arg(QDir::toNativeSeparators(bookFolder +
                                                  QString::fromLatin1(BookIdentityFile)))));
        // The run record is set before the copy is made, so that hold and release later refer to
        // this same run.
        run_ = NewSafetyCopyRun(*identity, BackupBookName(*book));
        QString failure;
        if (!MakeImportSafetyCopy(state_, &failure, choice.Folder, &run_))
            throw EInOutError(SafetyCopyFailedMessage(failure));
        // Kept for hold and for the folder named in releaseUnless's text.
        folder_ = choice.Folder;
        return folder_;
    }

    void hold() {
        // Called after make; held_ becomes true only when the held list was written.
        if (!HoldCopy(state_.DataFolder, folder_, run_))
            throw EInOutError(HeldCopiesUnwrittenText(state_));
        held_ = true;
    }

    // Why the copy that the run's end lets go is still listed as held, or nothing.
    std::optional<QString> releaseUnless(bool advisesRestore) {
        // A copy never held has nothing to release, and one that the result advises restoring from
        // stays held.
        if (!held_ || advisesRestore)
            return std::nullopt;
        // Cleared before releasing, so a second call returns nothing even if this release fails.
        held_ = false;
        if (ReleaseCopy(state_.DataFolder, run_.Run))
            return std::nullopt;
        return HeldCopiesUnwrittenText(state_) +
               QStringLiteral("\r\nこの取り込みの取り込み前のデータ（%1 フォルダー）は  \r\n"
                              "復元する必要はありません  \r\n"
                              "次の取り込みで案内されたら「解放」で解放してください  ")
                   .arg(withoutTrailingSlash(folder_));
    }

private:
    const ProgramState& state_;
    const HeldCopiesReview& review_;
    SafetyCopyRun run_;
    QString folder_;
    bool held_ = false;
};

} // namespace

ImportRunResult RunImportWithSafetyCopy(const ProgramState& state, ImportEngine& engine,
                                        const QString& file, const std::function<void()>& step,
                                        const HeldCopiesReview& review) {
    RunSafetyCopy copy(state, review);
    // The hooks capture copy by reference, so the engine decides when the copy is made and when it
    // is held.
    const ImportRunHooks hooks{[&] { return copy.make(); }, [&] { copy.hold(); }};
    try {
        ImportRunResult result = engine.run(file, step, hooks);
        // A failed release does not fail a finished run; its text is added to the side-file
        // failures that the completion message shows.
        if (const auto unreleased = copy.releaseUnless(ImportAdvisesRestore(result)))
            result.SideFileFailures << *unreleased;
        return result;
    } catch (const EImportStopped& stopped) {
        // A stopped run is released by the same rule; when the release succeeds, the original
        // exception is thrown again unchanged.
        const auto unreleased = copy.releaseUnless(ImportAdvisesRestore(stopped.stop()));
        if (!unreleased)
            throw;
        // Otherwise a copy of the stop, carrying the release failure, is thrown in its place.
        ImportStop stop = stopped.stop();
        stop.SideFileFailures << *unreleased;
        throw EImportStopped(stop);
    }
}
