#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <string_view>
#include <vector>

// The 79 import items in the order of the mapping grid (item number = position + 1), the
// longest constant each accepts and the file-column names 一括セット recognises for it. Items
// 55 to 62 take the current keyword captions and 64 to 73 the current protected-memo captions,
// both as their shown name and as one more recognised name.

constexpr int ImportItemCount = 79;
constexpr int ImportGroupItem = 1;
constexpr int ImportCustomCodeItem = 2;
constexpr int ImportAddressItem = 10; // 住所１: a prefecture column first, then the address
constexpr int ImportFirstKeywordItem = 55;
constexpr int ImportFirstProtectMemoItem = 64;

struct ImportItem {
    std::string_view Name;               // UTF-8; empty for the caption items
    int ConstantLength;                  // 0: no limit
    std::vector<std::string_view> Names; // UTF-8, compared in half width ignoring case
};

// Item 1..79 at index 0..78.
const std::array<ImportItem, ImportItemCount>& ImportItems();

// The captions an import window shows for the eight keywords and ten protected memos, fixed
// when the window opens.
struct ImportCaptions {
    std::array<QString, 8> Keywords;
    std::array<QString, 10> ProtectMemos;
};

// The shown name of an item (1..79).
QString ImportItemName(int item, const ImportCaptions& captions);
// The names 一括セット looks for, in order of preference; for item 10 only the names of the
// address pass (the prefecture pass has its own name).
QStringList ImportItemRecognisedNames(int item, const ImportCaptions& captions);
// The name of item 10's first pass.
QString ImportPrefectureColumnName();
