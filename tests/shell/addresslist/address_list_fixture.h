#pragma once

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/data/address_record_mapper.h"
#include "common/data/data_module.h"
#include "common/data/open_book.h"
#include "common/data/open_book_model.h"
#include "common/data/table_definitions.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"
#include "shell/addresslist/address_list.h"
#include "shell/recordeditor/data_inquiry.h"
#include "tests/support/machine_settings.h"
#include "tests/support/test_environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// A data folder with the book "Book1" (and an empty "Book2"), the data module, the open book
// every window finds, and the address-book window on "Book1". Records are added through the shared
// table, then the list is reloaded, as after any change.
class AddressListFixture : public testing::Test {
protected:
    void SetUp() override {
        installShippedMachineSettings();
        ProgramState& state = programState();
        const QString root = QString::fromStdString(testRootFolder());
        state.SettingsFolder = root + "/settings/";
        state.setDataFolder(root + "/data/");
        QDir().mkpath(state.SettingsFolder);
        for (const char* book : {"Book1", "Book2"}) {
            QDir().mkpath(state.AdrsFolder + book);
            state.AddressBooks.push_back(
                {AnsiString::fromAscii(book), AnsiString::fromAscii(book)});
        }
        state.AdrsName = AnsiString::fromAscii("Book1");
        module = std::make_unique<TDMZelmot215>();
        DMZelmot215 = module.get();
        book = std::make_unique<TOpenBook>();
        setOpenBook(book.get());
        setRecordEditorFactory([]() -> TRecordEditorLink* { return TDataInquiry::FindOrCreate(); });
    }

    void TearDown() override {
        window.reset();
        setRecordEditorFactory(nullptr);
        setOpenBook(nullptr);
        book.reset();
        module.reset();
    }

public:
    // The window shown, with the book opened by its after-show work (the table is created
    // empty on the first open).
    TAddressList& openWindow() {
        window = std::make_unique<TAddressList>(*book);
        AddressList = window.get();
        window->resize(900, 500);
        window->show();
        QCoreApplication::sendPostedEvents(window.get());
        return *window;
    }

    // Appends one record filled by `fill`; returns its RecNo.
    std::int32_t addRecord(const std::function<void(TableCursor&)>& fill) {
        TableCursor cursor(*DMZelmot215->AdrsTable);
        cursor.append();
        fill(cursor);
        cursor.post();
        TDMZelmot215::FlushAfterPost(cursor);
        return adrsField(cursor, AdrsField::RecNo).asInteger();
    }

    static void setText(TableCursor& cursor, AdrsField field, const std::string& utf8) {
        adrsField(cursor, field).setString(ansiFromUtf8(utf8));
    }

    // `count` records named 会社1.. with readings ｱ1.. and customer codes C1.., in one batch.
    void addNamedRecords(int count) {
        DMZelmot215->AdrsTable->beginBatch();
        for (int i = 1; i <= count; ++i)
            addRecord([i](TableCursor& c) {
                setText(c, AdrsField::CorpKanji, "会社" + std::to_string(i));
                setText(c, AdrsField::NameKana, "ｱ" + std::to_string(i));
                setText(c, AdrsField::CustomCode, "C" + std::to_string(i));
            });
        DMZelmot215->AdrsTable->commitBatch();
    }

    void reload() { window->RefreshList(false, true, false); }

    // Shows the column at this place of the book's 50 (the list takes it at its next rebuild).
    void showColumn(int index) {
        TColumnSettings columns = book->Columns();
        columns[index].Visible = true;
        book->SetColumns(columns);
    }

    // The text a cell of the list shows.
    QString cell(int row, int column) const {
        return book->model()->index(row, column).data().toString();
    }

    // A history list whose stored count is negative: the data folder can no longer connect.
    static void damageHistoryFile(const char* name) {
        QDir().mkpath(programState().HistoryFolder);
        QFile damaged(programState().HistoryFolder + name);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray("\xff\xff\xff\xff", 4));
    }

    std::unique_ptr<TDMZelmot215> module;
    std::unique_ptr<TOpenBook> book;
    std::unique_ptr<TAddressList> window;
};
