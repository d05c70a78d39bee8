/*
 * Reads the chosen import file line by line; a pass may keep 128-bit XXH3 digests of stretches of
 * lines so that a later pass can tell whether it reads what an earlier one checked. Every open
 * goes through OpenImportFile, which uses the installed test opener when one is set.
 * ImportLineReader reads each line in chunks, hashes every byte when digests are kept, and closes
 * a stretch after lines k×ImportBatchSize and k×ImportBatchSize+1. ImportStretchOf maps a line to
 * the same stretch index, so readsAsChecked compares only the digests that cover that line.
 */
#include "exchange/import/import_file.h"

#include "base/exceptions.h"

#include <QFile>
#include <algorithm>
#include <new>
#include <string>
#include <xxhash.h>

namespace {

// Shared by every pass; nullptr means each open reads the file on the disc.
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
    // Zero or less at the end of the file is the normal end; the same answer before the end is a
    // failure.
    return read <= 0 && !file.atEnd();
}

std::size_t ImportStretchOf(std::int64_t line) {
    // Lines 1 to ImportBatchSize form the first stretch; then each cut line k×ImportBatchSize+1
    // is a stretch of its own, and the lines up to the next cut another.
    if (line <= ImportBatchSize)
        return 0;
    const std::int64_t afterCut = (line - 1) / ImportBatchSize;
    const bool cutLine = (line - 1) % ImportBatchSize == 0;
    return static_cast<std::size_t>(2 * afterCut - (cutLine ? 1 : 0));
}

ImportFileOpener* setImportFileOpener(ImportFileOpener* opener) {
    ImportFileOpener* previous = installedImportFileOpener;
    installedImportFileOpener = opener;
    return previous;
}

std::optional<ImportFileContent> ReadImportContent(const QString& path) {
    std::unique_ptr<QIODevice> file = OpenImportFile(path);
    if (!file)
        return std::nullopt;
    ImportLineReader lines(std::move(file), path, ImportMaxLineBytes, ImportDigests::Keep);
    ImportFileContent read;
    read.Content = lines.wholeContent();
    read.LineCount = lines.linesRead();
    return read;
}

ImportLineReader::ImportLineReader(const QString& path, qint64 maxLineBytes, ImportDigests digests)
    : ImportLineReader(OpenImportFile(path), path, maxLineBytes, digests) {}

ImportLineReader::ImportLineReader(std::unique_ptr<QIODevice> file, const QString& path,
                                   qint64 maxLineBytes, ImportDigests digests)
    : maxLineBytes_(static_cast<std::size_t>(std::max<qint64>(maxLineBytes, 1))),
      keptBytes_(maxLineBytes_ + 2), path_(path), file_(std::move(file)),
      digests_(digests == ImportDigests::Keep) {
    // A null device from the opener and a file that cannot be opened both end here.
    if (!file_)
        throw EInOutError(QStringLiteral("ファイル %1 を開けません").arg(path));
    if (!digests_)
        return;
    stretch_.reset(XXH3_createState());
    // A state that cannot be made or reset is reported as an allocation failure.
    if (!stretch_ || XXH3_128bits_reset(stretch_.get()) != XXH_OK)
        throw std::bad_alloc();
}

void ImportLineReader::FreeDigestState::operator()(XXH3_state_s* state) const {
    XXH3_freeState(state);
}

ImportLine ImportLineReader::next() {
    std::string line;
    bool whole = true;
    for (;;) {
        // Reads at most ChunkBytes bytes and stops after an LF, so a long line spans several turns
        // of the loop.
        const qint64 read = file_->readLine(chunk_.data(), ChunkBytes + 1);
        if (ImportReadFailed(*file_, read))
            throw EInOutError(ImportReadFailedText(path_));
        if (read <= 0)
            break;
        const std::string_view part(chunk_.data(), static_cast<std::size_t>(read));
        // The whole part is hashed before it is cut to the room, so the digest covers every byte
        // of the file, line ends included.
        if (digests_)
            XXH3_128bits_update(stretch_.get(), part.data(), part.size());
        // Room for the bound and a CR LF; whatever goes beyond is counted, not kept.
        const std::size_t room = keptBytes_ - std::min(line.size(), keptBytes_);
        if (part.size() > room)
            whole = false;
        line += part.substr(0, room);
        // read is positive here, so part is never empty.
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
    // Without this flag, a second call would close and append an extra digest of nothing.
    if (whole_)
        return content_;
    while (!atEnd())
        next();
    closeStretch();
    whole_ = true;
    return content_;
}

bool ImportLineReader::readsAsChecked(std::int64_t line, const ImportContent& checked) {
    const std::size_t needed = ImportStretchOf(line) + 1;
    while (content_.size() < needed && !atEnd())
        next();
    // At the end of the file the last stretch is still open; wholeContent closes it.
    const ImportContent& read = content_.size() < needed ? wholeContent() : content_;
    if (read.size() < needed || checked.size() < needed)
        return false;
    const auto through = static_cast<std::ptrdiff_t>(needed);
    return std::equal(read.begin(), read.begin() + through, checked.begin());
}

void ImportLineReader::closeStretch() {
    if (!digests_)
        return;
    XXH128_canonical_t digest;
    XXH128_canonicalFromHash(&digest, XXH3_128bits_digest(stretch_.get()));
    content_.emplace_back(reinterpret_cast<const char*>(digest.digest),
                          static_cast<qsizetype>(sizeof digest.digest));
    // The reset state starts the digest of the next stretch.
    XXH3_128bits_reset(stretch_.get());
}
