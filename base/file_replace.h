#pragma once

#include <QFileDevice>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

class QIODevice;
class QSaveFile;
class WholeWrites;

// A user's or the program's file is replaced only by a complete new one: what is written goes to
// a temporary file beside it, every write and the last flush are checked, and only then does the
// new file take the old one's place, in one rename. It keeps the old file's permissions unless
// told others (a new file gets its owner's only, as every file the program makes). When anything
// fails, the old file stays as it was, byte for byte, and the answer is false.

struct FileReplaceOptions {
    // Writes the old contents first, so that what is written follows them.
    bool append = false;
    // Set on the new file before any byte is written, whatever the old one allowed.
    std::optional<QFileDevice::Permissions> permissions;
    // Runs once the whole new file is written and flushed, just before it takes the old one's
    // place; false stops the replacement.
    std::function<bool()> beforeCommit;
};

// One file's replacement, written first and put in place later, so that a set of files is put
// in place only when every one of them has been written. Dropped without a commit, it leaves
// the old file as it was.
class FileReplacement {
public:
    explicit FileReplacement(const QString& FileName, FileReplaceOptions options = {});
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Writes the whole new file through `write`, which answers false when it could not write
    // everything; true when every byte is on the disc. An exception from `write` passes on.
    bool write(const std::function<bool(QIODevice&)>& write);
    // Opens the new file for a writer that writes it piece by piece over many calls (a document
    // printed page by page) and need not check each write: a write that fails or takes fewer
    // bytes than it was given stops the commit. Nullptr when the file cannot be made.
    QIODevice* open();
    // Puts the written file in the old one's place; false, the old file kept and the new one
    // gone, when any of its writes failed or it cannot take the old one's place.
    bool commit();

private:
    bool openFile();
    bool flushed();

    QString fileName_;
    FileReplaceOptions options_;
    std::unique_ptr<QSaveFile> file_;
    std::unique_ptr<WholeWrites> pieces_;
};

// Copies what remains of `from` to `to` in blocks; false when a read or a write fails.
bool copyDeviceContents(QIODevice& from, QIODevice& to);

// Writes FileName anew through `write`, which answers false when it could not write everything.
// An exception from `write` passes on, the file unchanged.
bool replaceFileWith(const QString& FileName, const std::function<bool(QIODevice&)>& write,
                     const FileReplaceOptions& options = {});

// The same, after the old contents when Append is set.
bool replaceFileWhole(const QString& FileName, bool Append,
                      const std::function<bool(QIODevice&)>& write);

// Writes FileName anew with `bytes`.
bool replaceFileBytes(const QString& FileName, std::string_view bytes,
                      const FileReplaceOptions& options = {});

// Writes all of `bytes`; false when the device takes less.
bool writeAllBytes(QIODevice& device, std::string_view bytes);
