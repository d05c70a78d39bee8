/*
 * Keeps an ini file in memory as sections of lines, each line holding its raw text beside a
 * trimmed key and unquoted value, so comments and unknown lines go back to disk unchanged.
 * Document::shared gives every IniFile of one absolute path in a thread the same Document. It
 * reads the file on first use and reads it again when size or write time differ and no change is
 * pending. Reads go through findSection and findLine, where the first match wins. Writes pass
 * requireWritable, change the lines and set dirty. save, reached from UpdateFile or from the
 * Document's destructor, rebuilds CRLF text and clears dirty only after replaceFileBytes succeeds.
 */
#include "platform/ini_file.h"

#include "base/file_replace.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>

namespace {

// Only space and tab count as blanks, so a CR left inside a line is not trimmed away.
std::string_view trimBlanks(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The profile functions drop one pair of matching quotes around a value.
std::string_view unquote(std::string_view value) {
    // Both ends must be the same quote character: 'a' gives a, but "a' stays as it is, and so does
    // a lone quote, since size must be at least 2.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// A value as the profile functions read it back from its line.
std::string storedValue(std::string_view written) {
    // Trims first, then unquotes, so blanks inside the quotes survive: the text ` "a " ` reads
    // back as `a ` with its trailing blank.
    return std::string(unquote(trimBlanks(written)));
}

bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

bool hasOuterBlanks(std::string_view text) {
    return trimBlanks(text).size() != text.size();
}

// The reason a section name cannot stand in a "[name]" line, or nullptr.
const char* unwritableSection(std::string_view section) {
    // The "]" search and the lead-byte test go by AnsiString's view of the bytes. The line-break
    // and blank tests look at raw bytes. The first failing test gives the reason.
    const AnsiString name = AnsiString::fromBytes(std::string(section));
    if (hasLineBreak(section))
        return "セクション名に改行は使えません";
    if (name.find(AnsiString::fromAscii("]")) != std::string::npos)
        return "セクション名に「]」は使えません";
    // A lead byte at the end would take the closing bracket as its trail byte.
    if (!name.empty() && name.isLeadByteAt(name.size() - 1))
        return "セクション名が文字の途中で終わっています";
    // parse trims the name between the brackets, so outer blanks would read back as another name.
    if (hasOuterBlanks(section))
        return "セクション名の前後に空白は使えません";
    return nullptr;
}

// The reason a key cannot stand before the "=" of its line, or nullptr.
const char* unwritableKey(std::string_view key) {
    // parse would store a line with an empty key, and every lookup skips such lines, so the value
    // could never be read.
    if (key.empty())
        return "キーが空です";
    if (hasLineBreak(key))
        return "キーに改行は使えません";
    // parse splits at the first "=", so a key holding one would read back shorter, with the rest
    // moved into the value.
    if (key.find('=') != std::string_view::npos)
        return "キーに「=」は使えません";
    // Such a line is a comment or a section header to its next reader.
    if (key.front() == ';' || key.front() == '[')
        return "キーを「;」や「[」で始めることはできません";
    // parse trims keys, so "a " would read back as "a".
    if (hasOuterBlanks(key))
        return "キーの前後に空白は使えません";
    return nullptr;
}

// The value as it stands after its "=": quoted where the reader would otherwise drop its
// outer blanks or quotes.
std::string writtenValue(std::string_view value) {
    // Same test as unquote. A value such as 'x' is wrapped as "'x'", so the reader drops only the
    // added quotes. Likewise " a" becomes "\" a\"" and reads back with its blank.
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front();
    if (hasOuterBlanks(value) || quoted)
        return "\"" + std::string(value) + "\"";
    return std::string(value);
}

// Splits at LF and drops one CR before it, so CRLF and LF files give the same lines. A line end at
// the very end adds no empty last line, and empty input gives no lines.
std::vector<std::string_view> splitLines(const std::string& bytes) {
    std::vector<std::string_view> lines;
    std::string_view rest(bytes);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return lines;
}

// What tells a file changed by someone else since it was read.
struct FileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time{};
    // Both size and write time must match for two stamps to be equal.
    bool operator==(const FileStamp&) const = default;
};

// Any error, such as a missing file, gives the default stamp. Two failed looks compare equal, so a
// file that stays missing is not read again.
FileStamp stampOf(const QString& fileName) {
    // encodeName gives the name in the local 8-bit encoding the file system expects.
    const std::filesystem::path path(QFile::encodeName(fileName).toStdString());
    std::error_code error;
    FileStamp stamp;
    stamp.size = std::filesystem::file_size(path, error);
    if (!error)
        stamp.time = std::filesystem::last_write_time(path, error);
    return error ? FileStamp{} : stamp;
}

} // namespace

// The one copy in memory of a file that every handle of it shares.
struct IniFile::Document {
    QString fileName;
    // Element 0 is always the headerless part before the first "[name]" line; read() puts it there
    // before parsing.
    std::vector<Section> sections;
    FileStamp stamp; // the file as last read or written
    // Set by every write that changes memory; cleared only by a successful save.
    bool dirty = false;

    explicit Document(QString name) : fileName(std::move(name)) { read(); }
    // Runs when the last shared_ptr goes, that is when the last IniFile of the path ends, and
    // saves pending changes there.
    ~Document() {
        if (dirty && !save())
            qWarning("The settings file %s could not be written; its old contents are kept",
                     qUtf8Printable(fileName));
    }
    // One path has one Document, reached only through shared_ptr.
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    static std::shared_ptr<Document> shared(const QString& fileName);
    void read();
    void parse(const std::string& bytes);
    std::string bytes() const;
    bool save();
};

// Handles live in one thread; each thread keeps its own copies.
std::shared_ptr<IniFile::Document> IniFile::Document::shared(const QString& fileName) {
    // Holds only weak pointers, so the map itself never keeps a Document, or its pending save,
    // alive.
    thread_local std::map<QString, std::weak_ptr<Document>> open;
    std::erase_if(open, [](const auto& entry) { return entry.second.expired(); });
    // Keyed by absolute path, so "a.ini" and "./a.ini" from the same folder share one Document.
    const QString key = QFileInfo(fileName).absoluteFilePath();
    // operator[] inserts an empty weak_ptr for a new key, which lock() turns into null.
    if (const std::shared_ptr<Document> found = open[key].lock()) {
        // A file another program rewrote meanwhile is read again, unless changes are pending.
        if (!found->dirty && stampOf(fileName) != found->stamp)
            found->read();
        return found;
    }
    auto document = std::make_shared<Document>(fileName);
    open[key] = document;
    return document;
}

// Resets to one empty headerless section first, so a missing or unreadable file reads as empty and
// a re-read drops what was held. The stamp is taken before the bytes are read.
void IniFile::Document::read() {
    sections.assign(1, Section{});
    stamp = stampOf(fileName);
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly))
        parse(file.readAll().toStdString());
}

// Example: "  -0x10 " is trimmed, its sign taken, then "10" is read in base 16 as 16, giving -16.
// "0x" alone stays base 10 and fails at the "x". "$" alone fails because the prefix needs a digit
// after it.
bool parseIniInteger(std::string_view text, std::int32_t& value) {
    text = trimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    } else if (text.size() > 1 && text[0] == '$') {
        base = 16;
        text.remove_prefix(1);
    }
    if (text.empty())
        return false;
    std::int64_t magnitude = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    // Rejects trailing text such as "12abc" and numbers too large for 64 bits.
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    // Hex is a bit pattern in the class library: 0xFFFFFFFF reads as -1.
    if (base == 16 && !negative && magnitude <= 0xFFFFFFFFLL) {
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
        return true;
    }
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    // Range check for decimal and for signed hex: "-0x1" gives -1, and "2147483648" fails.
    if (signedValue < INT32_MIN || signedValue > INT32_MAX)
        return false;
    value = static_cast<std::int32_t>(signedValue);
    return true;
}

// fileName_ is declared before document_, so it is already set when Document::shared reads it.
IniFile::IniFile(QString fileName)
    : fileName_(std::move(fileName)), document_(Document::shared(fileName_)) {}

// Drops this handle's share; if it was the last, the Document destructor saves pending changes.
IniFile::~IniFile() = default;

// Appends to the headerless section read() leaves; every line goes into the section last opened. A
// "[" line with no "]" is kept as an ordinary line.
void IniFile::Document::parse(const std::string& bytes) {
    for (std::string_view raw : splitLines(bytes)) {
        const std::string_view trimmed = trimBlanks(raw);
        if (trimmed.size() >= 2 && trimmed.front() == '[') {
            // Section names may be Japanese (template names): a trail byte 0x5D ("ゾ") is no
            // closing bracket.
            const std::size_t close =
                AnsiString::fromBytes(std::string(trimmed)).find(AnsiString::fromAscii("]"));
            if (close != std::string::npos) {
                sections.push_back(Section{
                    std::string(raw), std::string(trimBlanks(trimmed.substr(1, close - 1))), {}});
                continue;
            }
        }
        Line line{std::string(raw), {}, {}};
        const std::size_t equals = trimmed.find('=');
        // An empty line has no "=", so front() is read only on a non-empty line. A ";" line is a
        // comment even when it holds "=". Example: "a = 1 " gives key "a", value "1".
        if (equals != std::string_view::npos && trimmed.front() != ';') {
            line.key = std::string(trimBlanks(trimmed.substr(0, equals)));
            line.value = storedValue(trimmed.substr(equals + 1));
        }
        sections.back().lines.push_back(std::move(line));
    }
}

const IniFile::Section* IniFile::findSection(std::string_view name) const {
    const std::vector<Section>& sections = document_->sections;
    // Starts at 1 to skip the headerless part; among sections of the same name the first wins.
    for (std::size_t i = 1; i < sections.size(); ++i)
        if (equalsAnsiNoCase(sections[i].name, name))
            return &sections[i];
    return nullptr;
}

IniFile::Section* IniFile::findSection(std::string_view name) {
    // The non-const overload reuses the const search and strips const from its result.
    return const_cast<Section*>(std::as_const(*this).findSection(name));
}

// Looks only in the first section of that name, so keys in a later duplicate section are never
// found.
const IniFile::Line* IniFile::findLine(std::string_view section, std::string_view key) const {
    const Section* found = findSection(section);
    if (!found)
        return nullptr;
    for (const Line& line : found->lines)
        if (!line.key.empty() && equalsAnsiNoCase(line.key, key))
            return &line;
    return nullptr;
}

// The default applies only when the key is missing; a key with an empty value gives empty text.
AnsiString IniFile::ReadString(std::string_view section, std::string_view key,
                               const AnsiString& defaultValue) const {
    const Line* line = findLine(section, key);
    return line ? AnsiString::fromBytes(line->value) : defaultValue;
}

AnsiString IniFile::ReadLineString(std::string_view section, std::string_view key,
                                   const AnsiString& defaultValue) const {
    // Works on the bytes of the value after the default has been applied, so a default holding CR
    // or LF is changed too.
    std::string value = ReadString(section, key, defaultValue).bytes();
    // CR and LF are never the second byte of a double-byte character.
    std::replace_if(
        value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return AnsiString::fromBytes(std::move(value));
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                                  std::int32_t defaultValue) const {
    const Line* line = findLine(section, key);
    std::int32_t value = 0;
    // Falls back to the default both when the key is missing and when its value does not parse, as
    // with "abc".
    return line && parseIniInteger(line->value, value) ? value : defaultValue;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
    // Any non-zero integer is true, e.g. "2" or "-1". Text such as "true" does not parse, so the
    // default applies.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

// Tests section, then key, then value; the first reason found is thrown with the file name on a
// second line. Callers run it before touching memory.
void IniFile::requireWritable(std::string_view section, std::string_view key,
                              std::string_view value) const {
    const char* reason = unwritableSection(section);
    if (!reason)
        reason = unwritableKey(key);
    if (!reason && hasLineBreak(value))
        reason = "値に改行は使えません";
    if (reason)
        throw EIniFileError(QString::fromUtf8(reason) + QStringLiteral("\r\n") + fileName_);
}

void IniFile::WriteString(std::string_view section, std::string_view key, const AnsiString& value) {
    requireWritable(section, key, value.view());
    // A missing section is appended at the end of the file with a "[name]" header.
    Section* found = findSection(section);
    if (!found) {
        std::vector<Section>& sections = document_->sections;
        sections.push_back(Section{"[" + std::string(section) + "]", std::string(section), {}});
        found = &sections.back();
    }
    // Example: key k, value " a" gives the raw line k=" a", stored value " a".
    const std::string written = writtenValue(value.view());
    const std::string raw = std::string(key) + "=" + written;
    Line* target = nullptr;
    // Only the first matching key is replaced; later duplicates in the section stay.
    for (Line& line : found->lines)
        if (!line.key.empty() && equalsAnsiNoCase(line.key, key)) {
            target = &line;
            break;
        }
    // Reads after the write see what a new reader of the file sees.
    if (target) {
        // Compares with what a reader would get back, so rewriting an equal value leaves dirty,
        // and the file, untouched. The raw line takes the caller's spelling of the key, while key
        // keeps the old spelling, which matches apart from case.
        if (target->value == storedValue(written))
            return;
        *target = Line{raw, target->key, storedValue(written)};
    } else {
        // New keys go after the section's last key, before trailing blank lines.
        auto at = found->lines.end();
        // Example: lines [a=1, "", ""] stop at index 1, so the new key goes right after a=1.
        // Comment lines are not blank and are not stepped over.
        while (at != found->lines.begin() && trimBlanks((at - 1)->raw).empty())
            --at;
        found->lines.insert(at, Line{raw, std::string(key), storedValue(written)});
    }
    document_->dirty = true;
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    // Decimal text, so -5 is written "-5" and reads back through parseIniInteger.
    WriteString(section, key, AnsiString::fromAscii(std::to_string(value)));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, AnsiString::fromAscii(value ? "1" : "0"));
}

bool IniFile::SectionExists(std::string_view section) const {
    return findSection(section) != nullptr;
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
    return findLine(section, key) != nullptr;
}

std::vector<AnsiString> IniFile::ReadSections() const {
    const std::vector<Section>& sections = document_->sections;
    std::vector<AnsiString> names;
    // Lists every named section in file order, duplicates included, skipping the headerless part.
    for (std::size_t i = 1; i < sections.size(); ++i)
        names.push_back(AnsiString::fromBytes(sections[i].name));
    return names;
}

// Keys of the first section of that name only, in file order; keyless lines are left out.
std::vector<AnsiString> IniFile::ReadSection(std::string_view section) const {
    std::vector<AnsiString> keys;
    if (const Section* found = findSection(section))
        for (const Line& line : found->lines)
            if (!line.key.empty())
                keys.push_back(AnsiString::fromBytes(line.key));
    return keys;
}

void IniFile::EraseSection(std::string_view section) {
    std::vector<Section>& sections = document_->sections;
    // Walks backwards so an erase does not shift sections still to be checked. Every section of
    // that name goes, with all its lines. i-- > 1 stops before index 0.
    for (std::size_t i = sections.size(); i-- > 1;)
        if (equalsAnsiNoCase(sections[i].name, section)) {
            sections.erase(sections.begin() + static_cast<std::ptrdiff_t>(i));
            document_->dirty = true;
        }
}

// Only the first section of that name is searched, but every matching key in it is removed. Dirty
// is set only when something went.
void IniFile::DeleteKey(std::string_view section, std::string_view key) {
    Section* found = findSection(section);
    if (!found)
        return;
    if (std::erase_if(found->lines, [&](const Line& line) {
            return !line.key.empty() && equalsAnsiNoCase(line.key, key);
        }) > 0)
        document_->dirty = true;
}

bool IniFile::UpdateFile() {
    // Nothing pending returns true without touching the file.
    return !document_->dirty || document_->save();
}

std::string IniFile::serialize() const {
    return document_->bytes();
}

std::string IniFile::Document::bytes() const {
    std::string bytes;
    for (const Section& section : sections) {
        // The headerless section has an empty header, so only its lines are written. Every line,
        // the last one too, ends in CRLF.
        if (!section.header.empty())
            bytes += section.header + "\r\n";
        for (const Line& line : section.lines)
            bytes += line.raw + "\r\n";
    }
    return bytes;
}

bool IniFile::Document::save() {
    // On failure dirty stays set, so memory keeps the changes and the next save point tries again.
    if (!replaceFileBytes(fileName, bytes()))
        return false;
    dirty = false;
    // Refreshes the stamp, so shared() does not take this program's own write for a change made by
    // another program.
    stamp = stampOf(fileName);
    return true;
}
