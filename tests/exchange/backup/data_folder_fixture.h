#pragma once

#include <QByteArray>
#include <QString>
#include <map>

struct ProgramState;

// Writes `bytes` to the file, creating its folders.
void writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

// The bytes of a table file of the address book's definitions, or the sender table's, holding
// one record marked with `marker`, so that tables of different markers differ.
QByteArray tableBytes(const QByteArray& marker, bool senderTable = false);

// Every file below `folder` by its path relative to it, with its bytes.
std::map<QString, QByteArray> treeOf(const QString& folder);

// A data folder below `root` as the backup finds it, with the books listed in `state`:
// "Book1" shown as "Book1" with its group names, "Book2" shown as "友人" (its display name
// differs from its folder), and "Old" waiting for deletion; the book order, the sender table,
// print data of two kinds, two history lists and two root files. Tables are real ones of their
// own markers ("book one table", "book two table", "deleted book", "senders").
void makeDataFolder(const QString& root, ProgramState& state);
