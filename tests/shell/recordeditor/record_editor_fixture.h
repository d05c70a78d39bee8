#pragma once

#include "common/app/app_events.h"
#include "common/app/modeless_windows.h"
#include "phonesearch/dictionaries/dic_search.h"
#include "tests/shell/addresslist/address_list_fixture.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/modal_dialogs.h"

#include <optional>

// The address-book window on a book of its own, with the record editor opened from it as the
// user opens it, and the stored records read back by a cursor of their own.
class RecordEditorFixture : public AddressListFixture {
protected:
    void SetUp() override {
        AddressListFixture::SetUp();
        openWindow();
    }
    void TearDown() override {
        destroyModelessWindows();
        AddressListFixture::TearDown();
    }

    // The editor on the list's row, as Ctrl+I opens it.
    TDataInquiry& inquire(int row) {
        window->Book.SelectRow(row, true, false);
        window->actInquiry->trigger();
        TDataInquiry* editor = TDataInquiry::Find();
        EXPECT_TRUE(editor);
        return *editor;
    }

    // A blank entry, as Ctrl+N opens it: the number look-up it starts once shown is cancelled.
    TDataInquiry& newEntry() {
        const WhenModal<TDicSearch> cancel([](TDicSearch& dialog) { dialog.reject(); });
        window->actNumerSearch->trigger();
        TDataInquiry* editor = TDataInquiry::Find();
        QCoreApplication::sendPostedEvents(editor, WM_APP_DICSEARCH);
        return *editor;
    }

    // The stored record, read by a cursor of its own.
    std::optional<TAddressRecord> stored(std::int32_t recNo) {
        TableCursor cursor(*DMZelmot215->AdrsTable);
        if (!cursor.findKey({TableValue(recNo)}))
            return std::nullopt;
        return ReadAddressRecord(cursor);
    }

    std::int64_t storedCount() { return DMZelmot215->AdrsTable->recordCount(); }

    FixedClock clock{QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 678))};
};
