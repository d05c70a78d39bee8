#include "base/file_replace.h"

#include <QFile>
#include <QSaveFile>

namespace {

constexpr qint64 CopyBlockBytes = 1 << 16;

bool copyOldContents(const QString& FileName, QIODevice& to) {
    QFile old(FileName);
    if (!old.exists())
        return true;
    return old.open(QIODevice::ReadOnly) && copyDeviceContents(old, to);
}

} // namespace

FileReplacement::FileReplacement(const QString& FileName, FileReplaceOptions options)
    : fileName_(FileName), options_(std::move(options)) {}

FileReplacement::~FileReplacement() = default;

bool FileReplacement::write(const std::function<bool(QIODevice&)>& write) {
    file_ = std::make_unique<QSaveFile>(fileName_);
    // Writing straight into the old file would lose it on a failure.
    file_->setDirectWriteFallback(false);
    bool written = false;
    try {
        written = file_->open(QIODevice::WriteOnly) &&
                  (!options_.permissions || file_->setPermissions(*options_.permissions)) &&
                  (!options_.append || copyOldContents(fileName_, *file_)) && write(*file_) &&
                  // The last buffered bytes are written by the flush; a failure there (a full
                  // disc) must not let a cut-off file be committed, and the commit does not
                  // report it.
                  file_->flush() && file_->error() == QFileDevice::NoError;
    } catch (...) {
        file_.reset();
        throw;
    }
    if (!written)
        file_.reset();
    return written;
}

bool FileReplacement::commit() {
    if (!file_ || (options_.beforeCommit && !options_.beforeCommit())) {
        file_.reset();
        return false;
    }
    const bool committed = file_->commit();
    file_.reset();
    return committed;
}

bool copyDeviceContents(QIODevice& from, QIODevice& to) {
    while (!from.atEnd()) {
        const QByteArray block = from.read(CopyBlockBytes);
        if (block.isEmpty() || to.write(block) != block.size())
            return false;
    }
    return true;
}

bool replaceFileWith(const QString& FileName, const std::function<bool(QIODevice&)>& write,
                     const FileReplaceOptions& options) {
    FileReplacement replacement(FileName, options);
    return replacement.write(write) && replacement.commit();
}

bool replaceFileWhole(const QString& FileName, bool Append,
                      const std::function<bool(QIODevice&)>& write) {
    FileReplaceOptions options;
    options.append = Append;
    return replaceFileWith(FileName, write, options);
}

bool replaceFileBytes(const QString& FileName, std::string_view bytes,
                      const FileReplaceOptions& options) {
    return replaceFileWith(
        FileName, [bytes](QIODevice& file) { return writeAllBytes(file, bytes); }, options);
}

bool writeAllBytes(QIODevice& device, std::string_view bytes) {
    const auto size = static_cast<qint64>(bytes.size());
    return device.write(bytes.data(), size) == size;
}
