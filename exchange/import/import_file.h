#pragma once

#include "base/ansi_string.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

// The file chosen for import is read through several times: the encoding check, the count of
// its lines, the group scan and the run each open it anew here. A read that fails before the
// end of the file (a disc or a stick that fails, a share that goes away) stops the pass that
// meets it with ImportReadFailedText: no pass judges a file, or takes it, by the part of it
// read before the failure.

// The file opened for reading; nullptr when it cannot be opened.
std::unique_ptr<QIODevice> OpenImportFile(const QString& path);

// The cause told when the file could not be read to its end.
QString ImportReadFailedText(const QString& path);

// Whether a read or line read that answered `read` failed: it gave nothing before the end.
bool ImportReadFailed(const QIODevice& file, qint64 read);

// The test seam of the import's reads: an opener gives the device a pass reads in place of the
// file on the disc.
class ImportFileOpener {
public:
    virtual ~ImportFileOpener() = default;
    virtual std::unique_ptr<QIODevice> open(const QString& path) = 0;
};

// Installs an opener (nullptr restores the disc). Returns the previous one.
ImportFileOpener* setImportFileOpener(ImportFileOpener* opener);

// Posts are committed in transactions of this many lines. Each commit writes every index page
// the batch touched and waits for the disk twice: smaller batches made a run of 100,000 lines
// spend most of its time committing; a crash loses at most one batch.
inline constexpr int ImportBatchSize = 10000;

// The longest line taken as a record. The fields of fixed size of a record hold 3,814 bytes
// and its protected free memo 1,000: written with every byte a double quote, doubled, and every
// value quoted, a record's line stays near 10,000 bytes. The rest is for the two memos of free
// length (備考 and 外部リンク), which the record editor takes at any length: a text of a few
// mebibytes pasted into one comes back whole through an export and an import. A longer line is
// logged as such with its first this many bytes (whole characters) and never held whole, so
// that a run's memory stays within some tens of mebibytes whatever the file, in the passes that
// read the file through before the run as well.
inline constexpr qint64 ImportMaxLineBytes = 4 << 20;

// What a pass read of the file, so that another pass can tell whether it reads the same: the
// 128-bit XXH3 digests (a file saved again is no forgery, and a fast digest keeps the passes
// that keep them near the speed of reading) of the stretches of lines between the cuts after line
// k×ImportBatchSize and after line k×ImportBatchSize+1 (k = 1, 2, ...), and of the rest up to the
// end. A batch of the run ends at a cut whether the file's first line is skipped or not, so that
// each batch is committed only once the lines it holds are known to be the lines checked.
using ImportContent = std::vector<QByteArray>;

// The content of the file as the check reads it, and its lines; nothing when the file cannot be
// opened. Raises EInOutError when it cannot be read to its end.
struct ImportFileContent {
    ImportContent Content;
    std::int64_t LineCount = 0;
};
std::optional<ImportFileContent> ReadImportContent(const QString& path);

// The stretch of an ImportContent that holds the line (counted from the file's first, 1).
std::size_t ImportStretchOf(std::int64_t line);

// One line of the file without its line end. A line beyond the size bound is not whole: it
// holds the bound's worth of its first bytes.
struct ImportLine {
    AnsiString Text;
    bool Whole = true;
};

// Whether a pass keeps the digests of what it reads: only the passes that compare what they
// read with the content checked keep them; the others read without hashing.
enum class ImportDigests { Skip, Keep };

// Lines of the file: LF or CR LF ends a line; a last line without one counts too. With digests
// kept, every byte read goes into the digests of its content.
struct XXH3_state_s;

class ImportLineReader {
public:
    // Raises EInOutError when the file cannot be opened.
    ImportLineReader(const QString& path, qint64 maxLineBytes,
                     ImportDigests digests = ImportDigests::Skip);
    ImportLineReader(std::unique_ptr<QIODevice> file, const QString& path, qint64 maxLineBytes,
                     ImportDigests digests = ImportDigests::Skip);

    bool atEnd() const { return file_->atEnd(); }
    // The next line; an overlong one is read to its end all the same, so the line after it
    // starts where it should, and keeps its first whole characters within the bound. Raises
    // EInOutError when the file cannot be read on: the line in hand is not whole.
    ImportLine next();
    // The lines read so far.
    std::int64_t linesRead() const { return linesRead_; }
    // The digests of the stretches read whole so far.
    const ImportContent& contentSoFar() const { return content_; }
    // Reads the rest of the file for its digests; the content of the whole file (kept digests
    // only).
    const ImportContent& wholeContent();
    // Whether the lines up to `line` (counted from the file's first, 1) read as in `checked`:
    // the stretches that hold them are read on to their cut (or to the end) and compared (kept
    // digests only). Raises EInOutError when the file cannot be read that far.
    bool readsAsChecked(std::int64_t line, const ImportContent& checked);

private:
    static constexpr qint64 ChunkBytes = 4096;

    struct FreeDigestState {
        void operator()(XXH3_state_s* state) const;
    };

    void closeStretch();

    std::size_t maxLineBytes_;
    std::size_t keptBytes_;
    QString path_;
    std::unique_ptr<QIODevice> file_;
    // One line's read, reused: room for a chunk and the terminating zero.
    std::array<char, ChunkBytes + 1> chunk_{};
    bool digests_;
    std::int64_t linesRead_ = 0;
    // The digest of the stretch being read; none when no digests are kept.
    std::unique_ptr<XXH3_state_s, FreeDigestState> stretch_;
    ImportContent content_;
    bool whole_ = false;
};
