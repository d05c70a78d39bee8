#include "common/app/file_replace.h"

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

bool copyDeviceContents(QIODevice& from, QIODevice& to) {
    while (!from.atEnd()) {
        const QByteArray block = from.read(CopyBlockBytes);
        if (block.isEmpty() || to.write(block) != block.size())
            return false;
    }
    return true;
}

bool replaceFileWhole(const QString& FileName, bool Append,
                      const std::function<bool(QIODevice&)>& write) {
    QSaveFile file(FileName);
    // Writing straight into the old file would lose it on a failure.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    bool written = false;
    try {
        written = (!Append || copyOldContents(FileName, file)) && write(file);
    } catch (...) {
        file.cancelWriting();
        throw;
    }
    if (!written) {
        file.cancelWriting();
        return false;
    }
    // The last buffered bytes are written by the flush; a failure there (a full disc) must not
    // let a cut-off file be committed, and the commit does not report it.
    return file.flush() && file.commit();
}
