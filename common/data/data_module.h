#pragma once

#include "base/ansi_string.h"
#include "base/exceptions.h"
#include "common/data/history_data.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class Table;
class TableCursor;

// The history files of keywords 6, 7 and 8.
inline constexpr std::array<const char*, 3> KeywordHistoryFiles = {"Keyword1.mtd", "Keyword2.mtd",
                                                                   "Keyword3.mtd"};

// A data folder that cannot be connected.
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

// The connection to the data folder. No table refers to it; it keeps the order in which the
// data folder is connected and disconnected around the history lists.
class TDatabase {
public:
    explicit TDatabase(QString databaseName) : databaseName_(std::move(databaseName)) {}

    const QString& DatabaseName() const { return databaseName_; }
    bool Connected() const { return connected_; }
    // Raises EDatabaseError when the data folder does not exist.
    void Open();
    void Close() { connected_ = false; }

private:
    QString databaseName_;
    bool connected_ = false;
};

// The one data module: the connection to the data folder, the shared address-book and sender
// tables with counted opens, exclusive second handles for maintenance, and the six history
// lists of input candidates. Only the GUI thread uses it.
//
// A shared table is open exactly while its count is above 0 and its first open succeeded.
// Every open is balanced by one close, whatever the open returned. The table store has no
// table password and no network control folder, so there is nothing to register with it.
class TDMZelmot215 : public QObject {
public:
    explicit TDMZelmot215(QObject* owner = nullptr);
    ~TDMZelmot215() override;

    std::int32_t AdrsOpenCount = 0;
    std::int32_t SenderOpenCount = 0;
    std::unique_ptr<TDatabase> Database;
    std::unique_ptr<THistoryData> DptmntHistory;
    std::unique_ptr<THistoryData> PostHistory;
    std::unique_ptr<THistoryData> HonorHistory;
    std::array<std::unique_ptr<THistoryData>, 3> KeywordHistory;
    std::unique_ptr<Table> AdrsTable;
    std::unique_ptr<Table> SenderTable;
    std::unique_ptr<Table> SubAdrsTable;
    std::unique_ptr<Table> SubSenderTable;

    // Creates the data-folder connection and the six history lists; a failure leaves none.
    void CreateStores();
    void FreeStores();
    // Connects the data folder and loads the history lists; false (everything disconnected
    // and unloaded again) when any of it fails, with the reason in ConnectFailure.
    bool Connect();
    // Why the last Connect failed, for the caller's message; empty after a success.
    QString ConnectFailure;
    // Unloads the history lists without saving them (their users save after each change) and
    // disconnects the data folder.
    void Disconnect();

    // The shared table object of a book's folder below AdrsFolder.
    void CreateAdrsTable(const AnsiString& bookFolder);
    void FreeAdrsTable();
    void CreateSenderTable();
    void FreeSenderTable();

    // Counted opens: the first creates a missing table file and opens the table, reporting a
    // failure with the class library's application message box.
    bool OpenAdrsTable();
    bool OpenSenderTable();
    void CloseAdrsTable();
    void CloseSenderTable();

    // Exclusive second handles for work that needs the table alone; they never create a file.
    bool OpenSubAdrsTable(const AnsiString& bookFolder);
    void CloseSubAdrsTable();
    bool OpenSubSenderTable();
    void CloseSubSenderTable();

    // What a writer does after a post (or a cancel after a failed post): leave edit mode
    // without changing a record. Nothing waits to be written: every post is a commit of its
    // own, and posts grouped in a batch are on disk when their owner commits the batch.
    static void FlushAfterPost(TableCursor& cursor);

private:
    struct SharedTable;

    bool openShared(SharedTable table);
    static void closeShared(std::int32_t& openCount, const std::unique_ptr<Table>& table);
    bool openSub(std::unique_ptr<Table>& slot, const QString& filePath, const char* failureText);
    void closeSub(std::unique_ptr<Table>& slot);
    std::array<THistoryData*, 6> historyLists() const;
};

// The program's data module, while the main form keeps it.
extern QPointer<TDMZelmot215> DMZelmot215;

// One counted use of the program's shared sender table for a scope: opened when made, closed
// again when gone, whatever the open answered. Without a data module there is nothing to use.
class SenderTableUse {
public:
    SenderTableUse();
    ~SenderTableUse();
    SenderTableUse(const SenderTableUse&) = delete;
    SenderTableUse& operator=(const SenderTableUse&) = delete;

    // The open table, or null when it could not be opened.
    Table* table() const;

private:
    QPointer<TDMZelmot215> module_;
    bool opened_ = false;
};
