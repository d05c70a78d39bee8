#pragma once

#include "base/ansi_string.h"
#include "base/date_time.h"
#include "base/exceptions.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class LittleEndianReader;

// Read, write and index errors of a history list.
class EHistoryDataError : public Exception {
public:
    using Exception::Exception;
};

// A list of input candidates (department names, job titles, honorifics, keyword texts) kept
// in a ".mtd" file, most recent first as its users insert them. Each entry is a CP932 text of
// at most ItemSize bytes with the date it was entered.
//
// The file is little-endian without header: an int32 count, then per entry one byte
// (text length + 8) mod 256, the date as a double and the text with every byte complemented.
class THistoryData {
public:
    // Raises EInOutError when the file is missing and allowMissing is false, ERangeError when
    // itemSize is outside 1-255. The file is not read here.
    THistoryData(QString fileName, bool allowMissing, std::int32_t itemSize);

    const QString& FileName() const { return fileName_; }
    std::int32_t ItemSize() const { return itemSize_; }

    // Reads the file into a new list. True when loaded (a missing or empty file is an empty
    // list), false when the file exists but cannot be opened (the list is then empty).
    // Damaged content raises EHistoryDataError after keeping the entries before the damage.
    bool Load();
    // Writes the whole list in place of the file. False when the file cannot be created or
    // the list is not loaded; a failed write raises EHistoryDataError.
    bool Save();
    void Unload();
    bool IsLoaded() const { return items_.has_value(); }

    // Reads of an unloaded list see no entries.
    std::int32_t GetCount() const;
    AnsiString GetItem(std::int32_t index) const;
    // Inserts before index (GetCount() appends); date 0 stands for now. The text is kept as
    // the file keeps it (see entryText), so a list saved and loaded again holds the same
    // texts. An unloaded list takes no entry.
    void Insert(std::int32_t index, const AnsiString& text, TDateTime date);
    std::int32_t Add(const AnsiString& text, TDateTime date);
    void Delete(std::int32_t index);
    void Clear();
    // Index of the first entry whose text equals text, as an entry keeps it, byte for byte;
    // -1 when there is none.
    std::int32_t IndexOf(const AnsiString& text) const;

private:
    struct Item {
        TDateTime date;
        AnsiString text;
    };

    [[noreturn]] void throwIndexError() const;
    void checkIndex(std::int32_t index, std::int32_t count) const;
    static std::optional<Item> readItem(LittleEndianReader& reader);
    // A text as an entry keeps it in memory and in the file: without leading and trailing
    // blanks and control characters, cut to ItemSize bytes without splitting a character.
    AnsiString entryText(const AnsiString& text) const;
    void readItems(const std::string& bytes);
    std::string serialize() const;
    QString withFileName(const char* message) const;

    QString fileName_;
    std::int32_t itemSize_;
    std::optional<std::vector<Item>> items_;
};
