/*
 * Implements the program's single data module and its scoped sender-table use. CreateStores builds
 * the data-folder connection and the six history lists, and Connect then opens the folder and
 * loads each list, undoing everything on the first failure. The shared address-book and sender
 * tables are built by their Create calls, and their open counts live in the module, so the first
 * open opens the file and the last close closes it. The sub tables are separate exclusive handles
 * that each open replaces. The destructor closes the sub handles, then frees the sender table, the
 * address table and the stores.
 */
#include "common/data/data_module.h"

#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/path_checks.h"
#include "common/app/program_state.h"
#include "common/data/table_definitions.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

// Becomes null by itself when the module is destroyed, so SenderTableUse never reaches a deleted
// module.
QPointer<TDMZelmot215> DMZelmot215;

namespace {

const char* const AdrsOpenFailure = "アドレス帳ファイルがオープンできませんでした  ";
const char* const SenderOpenFailure = "差出人ファイルがオープンできませんでした  ";
const char* const SubAdrsOpenFailure = "アドレス帳ファイルがオープンできませんでした（サブ）  ";
const char* const SubSenderOpenFailure = "差出人ファイルがオープンできませんでした（サブ）  ";

// Open failures of the tables are reported as the class library's application reports them:
// stop icon, OK, the product title as caption.
void reportOpenFailure(const char* text) {
    ApplicationMessageBox(QString::fromUtf8(text), QString::fromUtf8(ProductTitle),
                          MessageBoxFlags::Stop);
}

QString tableFilePath(const QString& folder, std::string_view fileName) {
    return QDir(folder).filePath(QString::fromLatin1(fileName.data(), fileName.size()));
}

// The folder of a book below AdrsFolder, or nothing when the stored name is not a plain
// folder name (it must not lead out of the address-book folder).
std::optional<QString> bookFolderPath(const AnsiString& bookFolder) {
    const QString name = toWide(bookFolder);
    if (!IsPlainFileName(name))
        return std::nullopt;
    // AdrsFolder is joined without a separator, so the result lies below it only when AdrsFolder
    // already ends in one.
    return programState().AdrsFolder + name + QStringLiteral("/");
}

// Missing files are allowed, so a first run starts with empty lists; the item sizes used here (10
// to 100) are inside the 1-255 that THistoryData accepts.
std::unique_ptr<THistoryData> historyList(const char* fileName, std::int32_t itemSize) {
    return std::make_unique<THistoryData>(
        programState().HistoryFolder + QString::fromLatin1(fileName), true, itemSize);
}

} // namespace

void TDatabase::Open() {
    if (!QFileInfo(databaseName_).isDir())
        throw EDatabaseError(QStringLiteral("Data folder %1 does not exist").arg(databaseName_));
    connected_ = true;
}

// One of the two counted shared tables, as the open and close algorithm sees it.
struct TDMZelmot215::SharedTable {
    std::int32_t& openCount;
    std::unique_ptr<Table>& table;
    bool (*ensureFile)(const QString& folder);
    const char* failureText;
};

TDMZelmot215::TDMZelmot215(QObject* owner) : QObject(owner) {}

// Closes the shared tables whatever their counts, since no user can outlive the module.
TDMZelmot215::~TDMZelmot215() {
    CloseSubAdrsTable();
    CloseSubSenderTable();
    FreeSenderTable();
    FreeAdrsTable();
    FreeStores();
}

// A null entry means CreateStores failed or FreeStores ran; Connect reports it instead of loading.
std::array<THistoryData*, 6> TDMZelmot215::historyLists() const {
    return {DptmntHistory.get(),     PostHistory.get(),       HonorHistory.get(),
            KeywordHistory[0].get(), KeywordHistory[1].get(), KeywordHistory[2].get()};
}

void TDMZelmot215::CreateStores() {
    try {
        Database = std::make_unique<TDatabase>(programState().DataFolder);
        DptmntHistory = historyList("Dptmnt.mtd", 100);
        PostHistory = historyList("Post.mtd", 50);
        HonorHistory = historyList("Honor.mtd", 10);
        for (std::size_t i = 0; i < KeywordHistory.size(); ++i)
            KeywordHistory[i] = historyList(KeywordHistoryFiles[i], 100);
    } catch (const std::exception&) {
        // Resets whatever was already made, so a failure leaves none of the stores.
        FreeStores();
    }
}

void TDMZelmot215::FreeStores() {
    for (auto* list : {&DptmntHistory, &PostHistory, &HonorHistory, &KeywordHistory[0],
                       &KeywordHistory[1], &KeywordHistory[2]})
        list->reset();
    if (Database)
        Database->Close();
    Database.reset();
}

bool TDMZelmot215::Connect() {
    ConnectFailure.clear();
    try {
        if (!Database)
            throw EDatabaseError(QStringLiteral("データフォルダが用意されていません"));
        Database->Open();
        for (THistoryData* list : historyLists()) {
            // The first list that cannot be loaded stops the loop; Disconnect then unloads the
            // lists loaded before it.
            if (!list || !list->Load()) {
                ConnectFailure = list ? QDir::toNativeSeparators(list->FileName()) +
                                            QStringLiteral(" を開けませんでした")
                                      : QStringLiteral("入力候補の履歴が用意されていません");
                Disconnect();
                return false;
            }
        }
        return true;
    } catch (const Exception& error) {
        ConnectFailure = error.message();
    } catch (const std::exception& error) {
        ConnectFailure = QString::fromUtf8(error.what());
    }
    Disconnect();
    return false;
}

void TDMZelmot215::Disconnect() {
    for (THistoryData* list : historyLists())
        if (list && list->IsLoaded())
            list->Unload();
    if (Database && Database->Connected())
        Database->Close();
}

void TDMZelmot215::CreateAdrsTable(const AnsiString& bookFolder) {
    const std::optional<QString> folder = bookFolderPath(bookFolder);
    AdrsTable =
        folder ? std::make_unique<Table>(tableFilePath(*folder, AdrsTableFileName)) : nullptr;
}

void TDMZelmot215::FreeAdrsTable() {
    if (AdrsTable && AdrsTable->isOpen())
        AdrsTable->close();
    AdrsTable.reset();
}

void TDMZelmot215::CreateSenderTable() {
    SenderTable =
        std::make_unique<Table>(tableFilePath(programState().OtherFolder, SenderTableFileName));
}

void TDMZelmot215::FreeSenderTable() {
    if (SenderTable && SenderTable->isOpen())
        SenderTable->close();
    SenderTable.reset();
}

bool TDMZelmot215::OpenAdrsTable() {
    return openShared({AdrsOpenCount, AdrsTable, EnsureAdrsTableFile, AdrsOpenFailure});
}

bool TDMZelmot215::OpenSenderTable() {
    return openShared({SenderOpenCount, SenderTable, EnsureSenderTableFile, SenderOpenFailure});
}

void TDMZelmot215::CloseAdrsTable() {
    closeShared(AdrsOpenCount, AdrsTable);
}

void TDMZelmot215::CloseSenderTable() {
    closeShared(SenderOpenCount, SenderTable);
}

// Later opens share the first one's table. They answer whether it is really open, so that a
// failed first open is not reported as success; the failure was reported once already.
bool TDMZelmot215::openShared(SharedTable shared) {
    // Counted before trying, so a failed open still takes one close. Example: first open fails
    // (count 1, message shown), second returns false silently (count 2), two closes bring it back
    // to 0.
    ++shared.openCount;
    if (shared.openCount > 1)
        return shared.table && shared.table->isOpen();
    try {
        if (!shared.table)
            throw EDatabaseError(QStringLiteral("No table"));
        // The result is not checked; a file that could not be made shows up as the open throwing.
        shared.ensureFile(QFileInfo(shared.table->filePath()).path());
        shared.table->open(TableAccess::Shared);
        return true;
    } catch (const std::exception&) {
        reportOpenFailure(shared.failureText);
        return false;
    }
}

void TDMZelmot215::closeShared(std::int32_t& openCount, const std::unique_ptr<Table>& table) {
    // A close without an open leaves the count at 0 instead of going negative.
    if (openCount <= 0)
        return;
    --openCount;
    // Only the last user closes the table; the object stays so a later open can reuse it.
    if (openCount == 0 && table && table->isOpen())
        table->close();
}

bool TDMZelmot215::OpenSubAdrsTable(const AnsiString& bookFolder) {
    const std::optional<QString> folder = bookFolderPath(bookFolder);
    if (!folder) {
        // Drops any handle left from an earlier book before reporting the bad name.
        closeSub(SubAdrsTable);
        reportOpenFailure(SubAdrsOpenFailure);
        return false;
    }
    return openSub(SubAdrsTable, tableFilePath(*folder, AdrsTableFileName), SubAdrsOpenFailure);
}

void TDMZelmot215::CloseSubAdrsTable() {
    closeSub(SubAdrsTable);
}

bool TDMZelmot215::OpenSubSenderTable() {
    return openSub(SubSenderTable, tableFilePath(programState().OtherFolder, SenderTableFileName),
                   SubSenderOpenFailure);
}

void TDMZelmot215::CloseSubSenderTable() {
    closeSub(SubSenderTable);
}

// A failed open leaves the closed object in its slot; the next close or open frees it.
bool TDMZelmot215::openSub(std::unique_ptr<Table>& slot, const QString& filePath,
                           const char* failureText) {
    // An open while a handle is held closes and replaces it.
    closeSub(slot);
    slot = std::make_unique<Table>(filePath);
    try {
        slot->open(TableAccess::Exclusive);
        return true;
    } catch (const std::exception&) {
        reportOpenFailure(failureText);
        return false;
    }
}

void TDMZelmot215::closeSub(std::unique_ptr<Table>& slot) {
    if (slot && slot->isOpen())
        slot->close();
    slot.reset();
}

void TDMZelmot215::FlushAfterPost(TableCursor& cursor) {
    cursor.flushBuffers();
}

SenderTableUse::SenderTableUse() : module_(DMZelmot215) {
    // The data module is held by a guarded pointer: if it is gone before this destructor runs,
    // nothing is closed.
    if (module_)
        opened_ = module_->OpenSenderTable();
}

SenderTableUse::~SenderTableUse() {
    // Closes even when the open failed, because the open was counted either way.
    if (module_)
        module_->CloseSenderTable();
}

Table* SenderTableUse::table() const {
    return opened_ && module_ ? module_->SenderTable.get() : nullptr;
}
