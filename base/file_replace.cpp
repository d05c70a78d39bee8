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

// The new file as a writer of many pieces sees it: each write passed on whole, and one that the
// file did not take whole remembered. A short write is not an error of the file (a disc that
// fills up part-way through a write takes the bytes that fit), and a writer that stops at the
// first one does not tell.
class WholeWrites : public QIODevice {
public:
    explicit WholeWrites(QIODevice& file) : file_(file) { QIODevice::open(WriteOnly); }
    bool isSequential() const override { return true; }
    bool failed() const { return failed_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override {
        const qint64 written = file_.write(data, length);
        failed_ = failed_ || written != length;
        return written;
    }

private:
    QIODevice& file_;
    bool failed_ = false;
};

FileReplacement::FileReplacement(const QString& FileName, FileReplaceOptions options)
    : fileName_(FileName), options_(std::move(options)) {}

FileReplacement::~FileReplacement() = default;

bool FileReplacement::write(const std::function<bool(QIODevice&)>& write) {
    bool written = false;
    try {
        written = openFile() && write(*file_) && flushed();
    } catch (...) {
        file_.reset();
        throw;
    }
    if (!written)
        file_.reset();
    return written;
}

QIODevice* FileReplacement::open() {
    if (!openFile())
        return nullptr;
    pieces_ = std::make_unique<WholeWrites>(*file_);
    return pieces_.get();
}

bool FileReplacement::openFile() {
    pieces_.reset();
    file_ = std::make_unique<QSaveFile>(fileName_);
    // Writing straight into the old file would lose it on a failure.
    file_->setDirectWriteFallback(false);
    const bool opened = file_->open(QIODevice::WriteOnly) &&
                        (!options_.permissions || file_->setPermissions(*options_.permissions)) &&
                        (!options_.append || copyOldContents(fileName_, *file_));
    if (!opened)
        file_.reset();
    return opened;
}

// The last buffered bytes are written by the flush; a failure there (a full disc) must not let a
// cut-off file be committed, and QSaveFile's commit does not report it.
bool FileReplacement::flushed() {
    return file_->flush() && file_->error() == QFileDevice::NoError;
}

bool FileReplacement::commit() {
    const bool whole = file_ && !(pieces_ && pieces_->failed()) && flushed();
    pieces_.reset();
    if (!whole || (options_.beforeCommit && !options_.beforeCommit())) {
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
