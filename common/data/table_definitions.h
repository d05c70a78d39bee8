#pragma once

#include "platform/table/table_schema.h"

#include <QString>
#include <array>
#include <string_view>

// The two kinds of table that hold the system's address data: one address-book table per book
// in the book's folder, and one sender table for all books in the data folder's "Other" folder.
// Every reader and writer of records addresses the fields by the names defined here.

inline constexpr std::string_view AdrsTableFileName = "Adrs.DB";
inline constexpr std::string_view SenderTableFileName = "Sender.DB";

// The files that make up each table on disk, for the maintenance functions that copy whole
// tables: this store keeps a closed table in exactly one file.
inline constexpr std::array<std::string_view, 1> AdrsTableFiles{AdrsTableFileName};
inline constexpr std::array<std::string_view, 1> SenderTableFiles{SenderTableFileName};

// 85 fields and 22 indexes (the primary one on RecNo first).
const TableSchema& AdrsTableSchema();
// 42 fields and the primary index on RecNo.
const TableSchema& SenderTableSchema();

// Make sure the table file exists in the folder, creating an empty table from the definitions
// when it is missing. True when the file existed (it is used as found, whatever its fields) or
// was created; false when creating failed. The sender folder is created with its missing
// parents; an address-book folder never is.
bool EnsureAdrsTableFile(const QString& folder);
bool EnsureSenderTableFile(const QString& folder);
