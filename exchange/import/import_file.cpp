#include "exchange/import/import_file.h"

#include "base/exceptions.h"

#include <QFile>
#include <algorithm>
#include <string>

namespace {

ImportFileOpener* installedImportFileOpener = nullptr;

} // namespace

std::unique_ptr<QIODevice> OpenImportFile(const QString& path) {
    if (installedImportFileOpener)
        return installedImportFileOpener->open(path);
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return nullptr;
    return file;
}

QString ImportReadFailedText(const QString& path) {
    return QStringLiteral("テキストファイルを最後まで読み込めませんでした  \r\n") + path +
           QStringLiteral("  ");
}

bool ImportReadFailed(const QIODevice& file, qint64 read) {
    return read <= 0 && !file.atEnd();
}

ImportFileOpener* setImportFileOpener(ImportFileOpener* opener) {
    ImportFileOpener* previous = installedImportFileOpener;
    installedImportFileOpener = opener;
    return previous;
}

ImportLineReader::ImportLineReader(const QString& path, qint64 maxLineBytes, ImportDigests digests)
    : ImportLineReader(OpenImportFile(path), path, maxLineBytes, digests) {}

ImportLineReader::ImportLineReader(std::unique_ptr<QIODevice> file, const QString& path,
                                   qint64 maxLineBytes, ImportDigests digests)
    : maxLineBytes_(static_cast<std::size_t>(std::max<qint64>(maxLineBytes, 1))),
      keptBytes_(maxLineBytes_ + 2), path_(path), file_(std::move(file)),
      digests_(digests == ImportDigests::Keep) {
    if (!file_)
        throw EInOutError(QStringLiteral("ファイル %1 を開けません").arg(path));
}

ImportLine ImportLineReader::next() {
    std::string line;
    bool whole = true;
    for (;;) {
        const qint64 read = file_->readLine(chunk_.data(), ChunkBytes + 1);
        if (ImportReadFailed(*file_, read))
            throw EInOutError(ImportReadFailedText(path_));
        if (read <= 0)
            break;
        const std::string_view part(chunk_.data(), static_cast<std::size_t>(read));
        if (digests_)
            stretch_.addData(QByteArrayView(part.data(), static_cast<qsizetype>(part.size())));
        // Room for the bound and a CR LF; whatever goes beyond is counted, not kept.
        const std::size_t room = keptBytes_ - std::min(line.size(), keptBytes_);
        if (part.size() > room)
            whole = false;
        line += part.substr(0, room);
        if (part.back() == '\n')
            break;
    }
    ++linesRead_;
    if (digests_ && linesRead_ >= ImportBatchSize && linesRead_ % ImportBatchSize <= 1)
        closeStretch();
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.size() > maxLineBytes_)
        whole = false;
    AnsiString text = AnsiString::fromBytes(std::move(line));
    if (!whole)
        text = text.truncated(maxLineBytes_);
    return {std::move(text), whole};
}

const ImportContent& ImportLineReader::wholeContent() {
    if (whole_)
        return content_;
    while (!atEnd())
        next();
    closeStretch();
    whole_ = true;
    return content_;
}

void ImportLineReader::closeStretch() {
    content_.push_back(stretch_.result());
    stretch_.reset();
}
