/*
 * Tests the readers that fill frames from stored data, in a fresh data folder with a sample book.
 * TOpenBookRecipients reads the selected record number and records by row. It must not move the
 * book's current row or the cursor it shares with the book. TSenderTable reads all senders,
 * opening the sender table and closing it again, in order of record number.
 */
#include "printeditors/core/fill/fill_sources.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/data/address_record_mapper.h"
#include "common/data/data_module.h"
#include "common/data/open_book.h"
#include "common/data/sender_records.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"
#include "tests/printeditors/core/sample_book_fixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A fresh data folder with the book "Book1" of three records and two senders.
class FillSources : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(data.isValid());
        // The data folder must be set before the sample is created, so the book and tables are
        // made inside the temporary folder. The path is given with a trailing slash.
        programState().setDataFolder(data.path() + "/");
        sample.create();
    }

    QTemporaryDir data;
    SampleBook sample;
    TDMZelmot215& module = sample.module;
    TOpenBook& book = sample.book;
};

TEST_F(FillSources, RecordsAreReadWithoutMovingTheBook) {
    TOpenBookRecipients recipients(book);
    EXPECT_EQ(recipients.RowCount(), 3);
    // With no row selected, the first selected record number is -1.
    EXPECT_EQ(recipients.FirstSelectedRecNo(), -1);
    // The selection, the current row and the shared cursor are each moved to different places, so
    // any reading that repositions them would show up below.
    book.SelectRow(1, true, false);
    book.SetCurrentRow(2);
    TableCursor* shared = book.Cursor();
    ASSERT_TRUE(shared->findKey({TableValue(std::int32_t{3})}));

    EXPECT_EQ(recipients.FirstSelectedRecNo(), 2);
    const std::optional<TAddressRecord> record = recipients.Record(1);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->NameKanji.text(), ansiFromUtf8("見本　一郎"));
    // A row that does not exist gives an empty optional instead of a record.
    EXPECT_FALSE(recipients.Record(99));
    // The list's cursor and the record editor's row stay where they were.
    EXPECT_EQ(book.CurrentRow(), 2);
    EXPECT_EQ(adrsField(*shared, AdrsField::RecNo).asInteger(), 3);
}

TEST_F(FillSources, SendersAreReadWithTheTableOpenedAndClosedAgain) {
    ASSERT_TRUE(module.OpenSenderTable());
    TSenderRecords records(*module.SenderTable);
    // Senders are added in reverse order, so the read list being ordered by RecNo shows that it is
    // sorted and not in insertion order.
    for (std::int32_t recNo : {2, 1}) {
        TSenderRecord sender;
        sender.RecNo = recNo;
        sender.Title = AnsiString::fromAscii(recNo == 1 ? "A" : "B");
        ASSERT_EQ(records.Add(sender), TSenderRecords::Outcome::Done);
    }
    // The table is closed first, so the reader has to open it itself.
    module.CloseSenderTable();

    TSenderTable table;
    const auto senders = table.Senders();
    ASSERT_TRUE(senders);
    ASSERT_EQ(senders->size(), 2u);
    EXPECT_EQ((*senders)[0].RecNo, 1);
    EXPECT_EQ((*senders)[1].Title.text(), AnsiString::fromAscii("B"));
    // An open count of zero after reading shows that the reader closed the table again.
    EXPECT_EQ(module.SenderOpenCount, 0);
}

} // namespace
