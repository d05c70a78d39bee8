#pragma once

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/data/address_record_mapper.h"
#include "common/data/table_definitions.h"
#include "platform/ini_file.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"
#include "shell/books/address_books.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Address books told apart by their records: each record carries a customer code, and a book is
// seen as the codes it holds, so a test sees whose records a name leads to after renames.

// Adds a record with the code to the table in the book folder, made first where there is none.
inline void AddBookRecord(const ProgramState& state, const QString& folder, const char* code) {
    QDir().mkpath(state.AdrsFolder + folder);
    const QString path = state.AdrsFolder + folder + "/Adrs.DB";
    if (!QFileInfo::exists(path))
        Table::create(path, AdrsTableSchema());
    Table table(path);
    table.open();
    TableCursor cursor(table);
    cursor.append();
    adrsField(cursor, AdrsField::CustomCode).setString(AnsiString::fromAscii(code));
    cursor.post();
}

// The codes in the book folder's table, joined by "+", in the order of the records.
inline std::string BookRecords(const ProgramState& state, const AnsiString& folder) {
    Table table(state.AdrsFolder + toWide(folder) + "/Adrs.DB");
    table.open();
    TableCursor cursor(table);
    std::string codes;
    for (cursor.first(); !cursor.eof(); cursor.next())
        codes += (codes.empty() ? "" : "+") +
                 adrsField(cursor, AdrsField::CustomCode).asString().bytes();
    return codes;
}

// "name:codes" for every listed book not waiting for deletion, sorted: the names the chooser
// shows and what each leads to. Two books listed alike show as two lines of one name.
inline std::vector<std::string> ListedBookRecords(const ProgramState& state) {
    std::vector<std::string> books;
    for (const AddressBookEntry& book : state.AddressBooks)
        if (book.State != AddressBookEntry::DeletePending)
            books.push_back(toWide(book.Name).toStdString() + ":" +
                            BookRecords(state, book.Folder));
    std::sort(books.begin(), books.end());
    return books;
}

using BookCodes = std::vector<std::pair<const char*, const char*>>; // folder, record

// Makes `dataFolder` the data folder, holding the books with their records and AdrsOp.ini with
// the rename entries in order, as a previous version may have left them.
inline void MakeBooksWithRenames(ProgramState& state, const QString& dataFolder,
                                 const BookCodes& books, const std::vector<const char*>& entries) {
    state.setDataFolder(dataFolder);
    for (const auto& [book, code] : books)
        AddBookRecord(state, book, code);
    IniFile ini(state.AdrsFolder + PendingOperationsFileName);
    ini.WriteInteger("RENAME", "Count", static_cast<std::int32_t>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i)
        ini.WriteString("RENAME", std::to_string(i + 1), AnsiString::fromAscii(entries[i]));
    ASSERT_TRUE(ini.UpdateFile());
}

inline std::int32_t RenameEntryCount(const ProgramState& state) {
    return IniFile(state.AdrsFolder + PendingOperationsFileName).ReadInteger("RENAME", "Count", 0);
}
