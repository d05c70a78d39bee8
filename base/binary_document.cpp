/*
 * Implements the document readers and writers and the file helpers. Each reader builds a ReadGuard
 * before reading and returns through keep() only on success, so every early return rewinds the
 * LittleEndianReader to where the call began. readCount bounds a count by the bytes left before
 * anything is read. The file helpers write through replaceFileBytes, and saveDocumentFile adds the
 * "$$" step through a beforeCommit hook that moves the earlier file aside just before the new one
 * takes its place.
 */
#include "base/binary_document.h"

#include "base/file_replace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace {

// A reader that goes back to where it started unless the read it guards succeeded.
class ReadGuard {
public:
    // The start is recorded at construction, so the guard must be made before any read it covers.
    explicit ReadGuard(LittleEndianReader& reader) : reader_(reader), start_(reader.position()) {}
    ~ReadGuard() {
        // keep() sets kept_ while the return value is built, before this destructor runs.
        if (!kept_)
            reader_.seek(start_);
    }
    ReadGuard(const ReadGuard&) = delete;
    ReadGuard& operator=(const ReadGuard&) = delete;

    // The read succeeded: the reader stays where it got to.
    template <typename Value> std::optional<Value> keep(Value value) {
        kept_ = true;
        return value;
    }

private:
    LittleEndianReader& reader_;
    std::size_t start_;
    bool kept_ = false;
};

// A count that the remaining bytes can hold, each unit unitSize bytes.
std::optional<std::size_t> readCount(LittleEndianReader& reader, std::size_t unitSize) {
    const std::optional<std::int32_t> count = reader.readInt32();
    // Dividing the bytes left by unitSize rather than multiplying the count cannot overflow. With
    // 7 bytes left and unitSize 2, at most 3 units fit, so a count of 4 is refused; a negative
    // count is refused too.
    if (!count || *count < 0 || reader.remaining() / unitSize < static_cast<std::size_t>(*count))
        return std::nullopt;
    return static_cast<std::size_t>(*count);
}

bool ensureFolderOf(const QString& path) {
    // mkpath also succeeds when the folder already exists.
    return QDir().mkpath(QFileInfo(path).absolutePath());
}

} // namespace

std::string complementBytes(std::string_view bytes) {
    std::string result(bytes);
    // The cast to unsigned char complements just the byte value, so 0x41 becomes 0xBE.
    for (char& byte : result)
        byte = static_cast<char>(~static_cast<unsigned char>(byte));
    return result;
}

void writeComplementedMagic(LittleEndianWriter& writer, std::string_view magic) {
    writer.writeBytes(complementBytes(magic));
}

bool readComplementedMagic(LittleEndianReader& reader, std::string_view magic) {
    ReadGuard guard(reader);
    const std::optional<std::string_view> stored = reader.readBytes(magic.size());
    // A short read or any differing byte returns false, and the guard rewinds the reader.
    if (!stored || complementBytes(*stored) != magic)
        return false;
    // keep yields an optional holding true; dereferencing it gives that true.
    return *guard.keep(true);
}

void writeDocumentHeader(LittleEndianWriter& writer, std::string_view magic, std::int32_t version) {
    writeComplementedMagic(writer, magic);
    writer.writeInt32(version);
}

std::optional<std::int32_t> readDocumentHeader(LittleEndianReader& reader, std::string_view magic) {
    ReadGuard guard(reader);
    // readComplementedMagic rewinds on its own failure; this outer guard also undoes the consumed
    // magic when the version that follows is missing.
    if (!readComplementedMagic(reader, magic))
        return std::nullopt;
    const std::optional<std::int32_t> version = reader.readInt32();
    return version ? guard.keep(*version) : std::nullopt;
}

void writeInvertedAnsiString(LittleEndianWriter& writer, const AnsiString& text) {
    // The count is the number of CP932 bytes, not of characters.
    writer.writeInt32(static_cast<std::int32_t>(text.size()));
    writer.writeBytes(complementBytes(text.view()));
}

std::optional<AnsiString> readInvertedAnsiString(LittleEndianReader& reader) {
    ReadGuard guard(reader);
    const std::optional<std::size_t> count = readCount(reader, 1);
    if (!count)
        return std::nullopt;
    // readCount has already ensured that count bytes remain, so readBytes is dereferenced without
    // a check.
    return guard.keep(AnsiString::fromBytes(complementBytes(*reader.readBytes(*count))));
}

void writeInvertedWideString(LittleEndianWriter& writer, const QString& text) {
    // The count is in UTF-16 units, so a character outside the BMP counts as two.
    writer.writeInt32(static_cast<std::int32_t>(text.size()));
    for (const QChar unit : text)
        writer.writeUInt16(static_cast<std::uint16_t>(~unit.unicode()));
}

std::optional<QString> readInvertedWideString(LittleEndianReader& reader) {
    ReadGuard guard(reader);
    const std::optional<std::size_t> count = readCount(reader, 2);
    if (!count)
        return std::nullopt;
    QString text;
    text.reserve(static_cast<qsizetype>(*count));
    for (std::size_t i = 0; i < *count; ++i)
        text += QChar(static_cast<char16_t>(~*reader.readUInt16()));
    return guard.keep(text);
}

std::optional<std::string> readDocumentFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // An open file can still fail partway through; the error check keeps a partial read from being
    // returned as the whole file.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes.toStdString();
}

bool writeWholeFile(const QString& path, std::string_view bytes) {
    return ensureFolderOf(path) && replaceFileBytes(path, bytes);
}

bool writePrivateFile(const QString& path, std::string_view bytes) {
    FileReplaceOptions options;
    options.permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    return ensureFolderOf(path) && replaceFileBytes(path, bytes, options);
}

QString documentBackupPath(const QString& path) {
    const QFileInfo info(path);
    // "/docs/a.dat" gives "/docs/$$a.dat".
    return info.dir().filePath(QStringLiteral("$$") + info.fileName());
}

namespace {

// Until the rename to the backup the earlier file is not touched, so a failed write loses
// nothing; the commit then puts the whole new file in place in one rename.
bool replaceKeepingBackup(const QString& path, const QString& backup, std::string_view bytes) {
    FileReplaceOptions options;
    // The write goes ahead when no earlier file exists, when a "$$" copy is already there (it is
    // kept and the earlier file is replaced directly), or when the earlier file was renamed to the
    // backup.
    options.beforeCommit = [&path, &backup] {
        return !QFileInfo::exists(path) || QFileInfo::exists(backup) || QFile::rename(path, backup);
    };
    return replaceFileBytes(path, bytes, options);
}

} // namespace

bool saveDocumentFile(const QString& path, std::string_view bytes) {
    const QString backup = documentBackupPath(path);
    const bool saved = ensureFolderOf(path) && replaceKeepingBackup(path, backup, bytes);
    // Success removes the backup, including one left by an earlier interrupted save.
    if (saved)
        QFile::remove(backup);
    else if (!QFileInfo::exists(path) && QFileInfo::exists(backup))
        QFile::rename(backup, path);
    return saved;
}
