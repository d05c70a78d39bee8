/*
 * Tests TSenderRecords, which adds, saves, finds, lists and deletes sender records on an open
 * sender table and reports each change as Done, Refused or Gone. Before each test, the fixture
 * points the program state at a temporary data folder and has the data module create and open the
 * sender table; it closes the table after each test.
 */
#include "common/data/sender_records.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/data/data_module.h"
#include "platform/table/table.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SenderRecordsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(data.isValid());
        programState().setDataFolder(data.path() + "/");
        module.CreateSenderTable();
        ASSERT_TRUE(module.OpenSenderTable());
    }
    void TearDown() override { module.CloseSenderTable(); }

    static TSenderRecord sender(std::int32_t recNo, const char* title) {
        TSenderRecord record;
        record.RecNo = recNo;
        record.Title = toAnsi(QString::fromUtf8(title));
        return record;
    }

    QTemporaryDir data;
    TDMZelmot215 module;
};

using Outcome = TSenderRecords::Outcome;

// Every change is one post: done and on disk, refused and cancelled without a trace, or aimed at
// a sender that is gone.
TEST_F(SenderRecordsTest, ChangesAreDoneRefusedOrFindTheSenderGone) {
    TSenderRecords records(*module.SenderTable);
    EXPECT_EQ(records.Add(sender(3, "会社")), Outcome::Done);
    EXPECT_EQ(records.Add(sender(1, "自宅")), Outcome::Done);
    // RecNos come out in ascending order even though 3 was added before 1.
    EXPECT_EQ(records.RecNos(), (std::vector<std::int32_t>{1, 3}));

    TSenderRecord renamed = sender(3, "本社");
    EXPECT_EQ(records.Save(3, renamed), Outcome::Done);
    EXPECT_EQ(records.Find(3)->Title.text(), toAnsi(QStringLiteral("本社")));
    // Saving or deleting a RecNo that has no row reports Gone, and Find then returns nothing.
    EXPECT_EQ(records.Save(7, sender(7, "支社")), Outcome::Gone);
    EXPECT_EQ(records.Delete(7), Outcome::Gone);
    EXPECT_FALSE(records.Find(7));

    // With posts refused, Save and Add both report Refused and leave the table unchanged, as the
    // next two checks show.
    module.SenderTable->setPostsRefused(true);
    EXPECT_EQ(records.Save(3, sender(3, "支社")), Outcome::Refused);
    EXPECT_EQ(records.Add(sender(4, "支社")), Outcome::Refused);
    module.SenderTable->setPostsRefused(false);
    EXPECT_EQ(records.Find(3)->Title.text(), toAnsi(QStringLiteral("本社")));
    EXPECT_EQ(records.RecNos(), (std::vector<std::int32_t>{1, 3}));

    // A sender may take another RecNo when it is overwritten (the only sender emptied to 1).
    EXPECT_EQ(records.Delete(1), Outcome::Done);
    // Save finds the row by 3 but writes the new record's RecNo 1, so the row's number changes.
    EXPECT_EQ(records.Save(3, sender(1, "差出人1")), Outcome::Done);
    ASSERT_EQ(records.All().size(), 1u);
    EXPECT_EQ(records.All().front(), sender(1, "差出人1"));
}

} // namespace
