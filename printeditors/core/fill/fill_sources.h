#pragma once

#include "common/data/address_record.h"
#include "common/data/sender_record.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class TOpenBook;

// Where the fills read their records: the open address book's rows and the sender table, behind
// interfaces that tests can stand in for.

// What the fills read of the open address book: its rows and selection, and a record by its
// RecNo.
class TRecipientBook {
public:
    virtual ~TRecipientBook() = default;
    virtual int RowCount() const = 0;
    // The RecNo of the first selected row, -1 when nothing is selected.
    virtual std::int32_t FirstSelectedRecNo() const = 0;
    // The record, or nothing when it is not in the table.
    virtual std::optional<TAddressRecord> Record(std::int32_t recNo) = 0;
};

// What the fills read of the sender table.
class TSenderBook {
public:
    virtual ~TSenderBook() = default;
    // Every sender in RecNo order; nothing when the table could not be opened (the data module
    // has reported it).
    virtual std::optional<std::vector<TSenderRecord>> Senders() = 0;
};

// The open address book of the program. Records are read through a cursor of the editor's own,
// so a fill never moves the list's position or the record editor's row.
class TOpenBookRecipients : public TRecipientBook {
public:
    explicit TOpenBookRecipients(TOpenBook& book) : book_(book) {}
    int RowCount() const override;
    std::int32_t FirstSelectedRecNo() const override;
    std::optional<TAddressRecord> Record(std::int32_t recNo) override;

private:
    TOpenBook& book_;
};

// No address book is open: the fills find no rows.
class TNoRecipients : public TRecipientBook {
public:
    int RowCount() const override { return 0; }
    std::int32_t FirstSelectedRecNo() const override { return -1; }
    std::optional<TAddressRecord> Record(std::int32_t) override { return std::nullopt; }
};

// Sender.DB, opened through the data module's count for each read and closed again.
class TSenderTable : public TSenderBook {
public:
    std::optional<std::vector<TSenderRecord>> Senders() override;
};

// What the fills need of the program besides the records.
struct TFillContext {
    QString exeFolder;      // the barcode library, with its dictionary in "Dic/"
    QString settingsFolder; // where the barcode library writes its picture
    QDate today;            // the label item of today's date
};
