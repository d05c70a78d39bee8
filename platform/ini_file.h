#pragma once

#include "base/ansi_string.h"
#include "base/exceptions.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// A write the file cannot carry: a section, key or value that would change the file's lines
// for the next reader, or read back from it differently.
class EIniFileError : public Exception {
public:
    using Exception::Exception;
};

// An ini file with the semantics of the Windows profile functions: sections and keys are
// found without regard to ASCII letter case (the first of duplicates wins), the order of
// sections, keys, comments and unknown lines is kept, values are CP932 text, Booleans are
// written "1"/"0", integers are read in decimal or "0x" hex, and a default applies only when
// the key is missing. Reading never fails: a missing or unreadable file reads as empty.
//
// Every IniFile of one path that lives at the same time (in one thread) is a handle on one
// shared copy of the file in memory, so no reader sees a value older than the last write. Writes
// change that copy; the file is rewritten once, at the save point: UpdateFile, or the end of the
// last handle on it. A write that changes nothing leaves the file untouched. The whole file is
// written to a temporary file renamed into place, so a crash or a full disc never leaves half a
// file: a failed save keeps the old file as it was.
//
// The end of the last handle is the save point of the program's own bookkeeping (window places,
// last choices): nobody waits for it, so a failure there is only logged. A save the user asks
// for calls UpdateFile and reports its answer.
class IniFile {
public:
    explicit IniFile(QString fileName);
    ~IniFile();
    IniFile(const IniFile&) = default;
    IniFile& operator=(const IniFile&) = default;

    const QString& fileName() const { return fileName_; }

    AnsiString ReadString(std::string_view section, std::string_view key,
                          const AnsiString& defaultValue) const;
    // A text value as one line: every CR or LF in it reads as a blank. A hand-edited or damaged
    // file can hold a lone CR inside a value, which WriteString refuses; a value read this way
    // can always be written back.
    AnsiString ReadLineString(std::string_view section, std::string_view key,
                              const AnsiString& defaultValue) const;
    std::int32_t ReadInteger(std::string_view section, std::string_view key,
                             std::int32_t defaultValue) const;
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

    // What is written reads back exactly, from memory and from a new reader of the file (a
    // value with outer blanks or outer quotes is stored in quotes). A write the format cannot
    // carry raises EIniFileError and changes nothing: a line break anywhere, an empty key, "="
    // in a key, a key that starts with ";" or "[", a "]" in a section name, a section name
    // ending inside a character, and outer blanks around a section name or a key.
    void WriteString(std::string_view section, std::string_view key, const AnsiString& value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    std::vector<AnsiString> ReadSections() const;
    std::vector<AnsiString> ReadSection(std::string_view section) const;
    void EraseSection(std::string_view section);
    void DeleteKey(std::string_view section, std::string_view key);

    // The save point: writes the changes not yet in the file. False when the file could not be
    // written; the file keeps its old contents, memory keeps the changes, and the next save point
    // tries again.
    [[nodiscard]] bool UpdateFile();

    // The file's bytes as they would be written now.
    std::string serialize() const;

private:
    struct Line {
        std::string raw;   // the line as read, without its line end
        std::string key;   // trimmed key, empty for lines that hold no key
        std::string value; // trimmed value
    };
    struct Section {
        std::string header; // the raw "[name]" line; empty for lines before the first section
        std::string name;
        std::vector<Line> lines;
    };

    struct Document;

    const Section* findSection(std::string_view name) const;
    Section* findSection(std::string_view name);
    const Line* findLine(std::string_view section, std::string_view key) const;
    void requireWritable(std::string_view section, std::string_view key,
                         std::string_view value) const;

    QString fileName_;
    std::shared_ptr<Document> document_;
};

// Integer text as the class library reads it: optional sign, decimal digits or "0x"/"$" hex,
// blanks around it allowed. Returns false for anything else or an out-of-range value.
bool parseIniInteger(std::string_view text, std::int32_t& value);
