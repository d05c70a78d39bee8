#pragma once

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/data/address_record_mapper.h"
#include "common/data/data_module.h"
#include "common/data/sender_record_mapper.h"
#include "common/data/table_definitions.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"
#include "tests/support/scripted_seams.h"
#include "tests/support/test_environment.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A data folder with three books: "Old" waiting for deletion, "Book1" open in the data module
// (its shared table held once, as the address-book window holds it) and "Book2"; the sender
// table exists once a test opens it.
class MaintenanceFixture : public testing::Test {
public:
    void SetUp() override {
        ProgramState& state = programState();
        root = QString::fromStdString(testRootFolder());
        state.SettingsFolder = root + "/settings/";
        state.setDataFolder(root + "/data/");
        state.ExeFolder = QString::fromStdString(programFolder());
        QDir().mkpath(state.SettingsFolder);
        QDir().mkpath(state.OtherFolder);
        state.AddressBooks = {{AnsiString(), ascii("Old"), AddressBookEntry::DeletePending},
                              {ascii("Book1"), ascii("Book1")},
                              {ascii("Book2"), ascii("Book2")}};
        state.CurrentBook = 1;
        state.AdrsName = ascii("Book1");
        for (const char* book : {"Old", "Book1", "Book2"}) {
            QDir().mkpath(state.AdrsFolder + book);
            ASSERT_TRUE(EnsureAdrsTableFile(state.AdrsFolder + book));
        }
        module = std::make_unique<TDMZelmot215>();
        DMZelmot215 = module.get();
        module->CreateAdrsTable(ascii("Book1"));
        module->CreateSenderTable();
        ASSERT_TRUE(module->OpenAdrsTable());
    }

    void TearDown() override {
        module->CloseAdrsTable();
        module.reset();
    }

    static AnsiString ascii(const char* text) { return AnsiString::fromAscii(text); }
    static AnsiString sjis(const std::string& utf8) { return ansiFromUtf8(utf8); }

    QString bookPath(const QString& book) const {
        return programState().AdrsFolder + book + "/Adrs.DB";
    }
    QString senderPath() const { return programState().OtherFolder + "Sender.DB"; }
    QString safetyPath(const char* folder, const char* file) const {
        return programState().DataFolder + folder + file;
    }

    Table& book() { return *module->AdrsTable; }

    // Opens the book of that entry of the book list in the data module, as choosing it in the
    // address-book window does; the book open before is closed.
    void openBook(std::size_t entry) {
        ProgramState& state = programState();
        module->CloseAdrsTable();
        module->FreeAdrsTable();
        state.CurrentBook = static_cast<int>(entry);
        state.AdrsName = state.AddressBooks.at(entry).Name;
        module->CreateAdrsTable(state.AddressBooks.at(entry).Folder);
        ASSERT_TRUE(module->OpenAdrsTable());
    }

    // Appends records to a table in one batch, each filled by fill(cursor, index).
    static void addRecords(Table& table, int count,
                           const std::function<void(TableCursor&, int)>& fill) {
        TableCursor cursor(table);
        TableBatch batch(table);
        for (int i = 0; i < count; ++i) {
            cursor.append();
            fill(cursor, i);
            cursor.post();
        }
        batch.commit();
    }

    // One text field of every record, in record order.
    static std::vector<std::string> column(Table& table, const char* field) {
        std::vector<std::string> values;
        TableCursor cursor(table);
        for (cursor.first(); !cursor.eof(); cursor.next())
            values.push_back(cursor.field(field).asString().bytes());
        return values;
    }

    // The same for a table file no one has open.
    static std::vector<std::string> columnOfFile(const QString& path, const char* field) {
        Table table(path);
        table.open();
        return column(table, field);
    }

    // The time stamps of the open book's records, in record order.
    std::vector<double> stamps() {
        std::vector<double> values;
        TableCursor cursor(book());
        for (cursor.first(); !cursor.eof(); cursor.next())
            values.push_back(adrsField(cursor, AdrsField::UpdDateTime).asDateTime());
        return values;
    }

    // Runs fill on the sender table through a counted open, as the program's windows do.
    void withSenderTable(const std::function<void(Table&)>& use) {
        ASSERT_TRUE(module->OpenSenderTable());
        use(*module->SenderTable);
        module->CloseSenderTable();
    }

    QString root;
    std::unique_ptr<TDMZelmot215> module;
    ScriptedMessageBoxes boxes;
};
