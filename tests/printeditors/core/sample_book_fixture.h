#pragma once

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/data/address_record_mapper.h"
#include "common/data/data_module.h"
#include "common/data/open_book.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"

#include <QDir>
#include <gtest/gtest.h>

// The book "Book1" of three records (見本　一郎, 二郎, 三郎) and an empty sender table in the
// program's data folder, open in a book of its own; closed again when it goes.
struct SampleBook {
    void create() {
        ASSERT_TRUE(QDir().mkpath(programState().AdrsFolder + "Book1"));
        DMZelmot215 = &module;
        module.CreateAdrsTable(AnsiString::fromAscii("Book1"));
        module.CreateSenderTable();
        ASSERT_TRUE(module.OpenAdrsTable());
        for (const char* name : {"見本　一郎", "見本　二郎", "見本　三郎"}) {
            TableCursor cursor(*module.AdrsTable);
            cursor.append();
            adrsField(cursor, AdrsField::NameKanji).setString(ansiFromUtf8(name));
            cursor.post();
            TDMZelmot215::FlushAfterPost(cursor);
        }
        book.RefreshList(true);
    }

    ~SampleBook() {
        book.ForgetRows();
        if (module.AdrsOpenCount > 0)
            module.CloseAdrsTable();
        DMZelmot215 = nullptr;
    }

    TDMZelmot215 module;
    TOpenBook book;
};
