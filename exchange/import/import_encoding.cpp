#include "exchange/import/import_encoding.h"

#include "base/ansi_string.h"
#include "base/cp932_codec.h"
#include "exchange/import/encoding_readings.h"
#include "exchange/import/import_file.h"

#include "base/exceptions.h"
#include "base/file_replace.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The lines are converted for the check of their characters in blocks of this size.
constexpr std::size_t EncodingBlockBytes = 1 << 20;
// A doubtful line longer than this many characters is shown with its stretches of ASCII
// longer than twice DoubtAsciiKept shortened to their ends; the shown text of a line is cut
// at DoubtShownMax characters.
constexpr qsizetype DoubtShownWhole = 300;
constexpr qsizetype DoubtAsciiKept = 30;
constexpr qsizetype DoubtShownMax = 2000;

bool isCp932TrailByte(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// Whether every byte of the file is part of a character that code page 932 maps, as the codec
// that reads the lines later finds it: lines are converted in blocks, each block whole lines
// with their line ends, which no character spans.
class Cp932Mapping {
public:
    void feed(std::string_view line) {
        if (!holds_)
            return;
        text_.append(line);
        text_.push_back('\n');
        if (text_.size() >= EncodingBlockBytes)
            check();
    }
    bool holds() {
        check();
        return holds_;
    }

private:
    void check() {
        if (holds_ && wideFromAnsiBytes(text_).contains(QChar::ReplacementCharacter))
            holds_ = false;
        text_.clear();
    }

    bool holds_ = true;
    std::string text_;
};

// The encoding of one line, by one walk over its bytes: whether it is valid UTF-8 (no overlong
// forms, surrogates or code points beyond U+10FFFF, as the codecs take it), whether it is made
// of whole CP932 characters and, while it is both, its two readings.
class LineJudge {
public:
    explicit LineJudge(std::string_view line) : line_(line) {}

    ImportLineEncoding judge() {
        for (std::size_t i = 0; i < line_.size(); ++i) {
            const auto byte = static_cast<unsigned char>(line_[i]);
            if (byte < 0x80 && plainAscii_)
                continue;
            if (byte >= 0x80 && !nonAscii_)
                startWords(i);
            takeByte(byte);
            plainAscii_ = utf8Pending_ == 0 && !cp932Trail_ && !wordsLive_;
        }
        return judged();
    }

private:
    // The line's readings begin with its first byte beyond ASCII: the UTF-8 reading's words
    // with the ASCII letters before it, the CP932 reading with the Latin letter before it.
    void startWords(std::size_t at) {
        std::size_t begin = at;
        while (begin > 0 && isAsciiLetter(line_[begin - 1]))
            --begin;
        for (const char letter : line_.substr(begin, at - begin))
            words_.take(static_cast<unsigned char>(letter));
        reading_ = Cp932Reading(latinBefore(line_.substr(0, at), LatinBefore::None));
        wordsLive_ = true;
    }

    void takeByte(unsigned char byte) {
        nonAscii_ = nonAscii_ || byte >= 0x80;
        if (!wordsLive_) {
            takeUtf8(byte);
            takeCp932(byte);
            return;
        }
        const bool cp932Second = cp932Trail_;
        const bool utf8Ended = takeUtf8(byte);
        const bool cp932Ended = takeCp932(byte);
        wordsLive_ = utf8Valid_ && cp932Valid_;
        if (!wordsLive_)
            return;
        if (utf8Ended)
            words_.take(utf8Char_);
        if (cp932Ended)
            reading_.take(cp932Second ? cp932Lead_ : byte, byte);
    }

    // Whether the byte ends a character of UTF-8, then in utf8Char_.
    bool takeUtf8(unsigned char byte) {
        if (!utf8Valid_)
            return false;
        if (utf8Pending_ > 0) {
            utf8Valid_ = byte >= utf8Low_ && byte <= utf8High_;
            utf8Pending_ = utf8Valid_ ? utf8Pending_ - 1 : 0;
            utf8Low_ = 0x80;
            utf8High_ = 0xBF;
            utf8Char_ = (utf8Char_ << 6) | (byte & 0x3FU);
            return utf8Valid_ && utf8Pending_ == 0;
        }
        utf8Char_ = byte;
        if (byte < 0x80)
            return true;
        utf8Pending_ = byte >= 0xC2 && byte <= 0xDF   ? 1
                       : byte >= 0xE0 && byte <= 0xEF ? 2
                       : byte >= 0xF0 && byte <= 0xF4 ? 3
                                                      : 0;
        utf8Valid_ = utf8Pending_ > 0;
        utf8Char_ = byte & (0x3FU >> utf8Pending_);
        // The second byte's range rules out overlong forms, surrogates and what lies beyond
        // U+10FFFF.
        if (byte == 0xE0)
            utf8Low_ = 0xA0;
        else if (byte == 0xED)
            utf8High_ = 0x9F;
        else if (byte == 0xF0)
            utf8Low_ = 0x90;
        else if (byte == 0xF4)
            utf8High_ = 0x8F;
        return false;
    }

    // Whether the byte ends a character of CP932: of cp932Lead_ and the byte, or the byte.
    bool takeCp932(unsigned char byte) {
        if (cp932Trail_) {
            cp932Valid_ = cp932Valid_ && isCp932TrailByte(byte);
            cp932Trail_ = false;
            return true;
        }
        cp932Trail_ = isCp932LeadByte(byte);
        cp932Lead_ = byte;
        return !cp932Trail_;
    }

    ImportLineEncoding judged() {
        const bool utf8 = utf8Valid_ && utf8Pending_ == 0;
        const bool cp932 = cp932Valid_ && !cp932Trail_;
        if (!nonAscii_)
            return ImportLineEncoding::Either;
        if (utf8 && cp932)
            return weighed();
        if (utf8)
            return ImportLineEncoding::Utf8;
        return cp932 ? ImportLineEncoding::ShiftJis : ImportLineEncoding::Neither;
    }

    // A line valid in both encodings is of the one whose reading alone is plausible, and
    // doubtful when both or neither are, or when the exceptions of the UTF-8 reading decide it.
    ImportLineEncoding weighed() {
        const bool utf8 = words_.plausible();
        const bool plain = words_.tookExceptions() ? plainReading() : utf8;
        if (utf8 != plain || utf8 == reading_.plausible())
            return ImportLineEncoding::Doubtful;
        return utf8 ? ImportLineEncoding::Utf8 : ImportLineEncoding::ShiftJis;
    }

    // The UTF-8 reading without the exceptions, of the whole line again, which is valid UTF-8:
    // only the few lines an exception weighed otherwise are walked twice. The ASCII before the
    // first byte beyond it holds nothing the reading weighs but the letters before that byte.
    bool plainReading() const {
        Utf8Reading plain(Utf8Exceptions::Without);
        for (const char32_t c :
             QString::fromUtf8(line_.data(), static_cast<qsizetype>(line_.size())).toUcs4())
            plain.take(c);
        return plain.plausible();
    }

    std::string_view line_;
    bool utf8Valid_ = true;
    int utf8Pending_ = 0;
    unsigned char utf8Low_ = 0x80;
    unsigned char utf8High_ = 0xBF;
    char32_t utf8Char_ = 0;
    bool cp932Valid_ = true;
    bool cp932Trail_ = false;
    unsigned char cp932Lead_ = 0;
    bool nonAscii_ = false;
    // Whether the line's readings are taken: from its first byte beyond ASCII for as long as it
    // is valid in both encodings.
    bool wordsLive_ = false;
    // Whether an ASCII byte now is a character of its own in both encodings and no word's
    // letter.
    bool plainAscii_ = true;
    Utf8Reading words_{Utf8Exceptions::With};
    Cp932Reading reading_;
};

QString encodingName(bool utf8) {
    return utf8 ? QStringLiteral("UTF-8") : QStringLiteral("シフトJIS");
}

// A doubtful line as the import would store it, control characters as blanks. In a long line
// every character beyond ASCII is kept, and long stretches of ASCII between them, which read
// alike in both encodings, are shortened.
QString shownLine(std::string_view bytes) {
    QString text = wideFromAnsiBytes(bytes);
    for (QChar& c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u' ';
    }
    if (text.size() <= DoubtShownWhole)
        return text;
    QString shown;
    for (qsizetype at = 0; at < text.size() && shown.size() <= DoubtShownMax;) {
        qsizetype end = at;
        while (end < text.size() && text[end].unicode() < 0x80)
            ++end;
        if (end - at > 2 * DoubtAsciiKept)
            shown += text.mid(at, DoubtAsciiKept) + QStringLiteral("…") +
                     text.mid(end - DoubtAsciiKept, DoubtAsciiKept);
        else
            shown += text.mid(at, end - at);
        at = end;
        while (end < text.size() && text[end].unicode() >= 0x80)
            ++end;
        shown += text.mid(at, end - at);
        at = end;
    }
    if (shown.size() > DoubtShownMax)
        shown = shown.left(DoubtShownMax) + QStringLiteral("…");
    return shown;
}

QString anotherEncodingRefusal() {
    return QStringLiteral(
        "指定したテキストファイルは文字コードがシフトJIS（Shift-JIS）ではないため  \r\n"
        "入力ファイルとして指定できません  \r\n\r\n"
        "シフトJISで保存したファイルを指定してください  ");
}

QString doubtEntry(const ImportEncodingDoubt& doubt) {
    return QStringLiteral("%1 行目 : %2").arg(doubt.Line).arg(doubt.Shown);
}

// The doubtful lines: as many as a question shows are kept, and once there are more, every one
// goes to the list in the data folder as it is found, so that memory stays bounded whatever the
// file. The list replaces the one before only when it is written whole and the file is taken;
// dropped unfinished, it leaves the one before as it was.
class ShownLines {
public:
    explicit ShownLines(const QString& listPath) : listPath_(listPath) {}

    void take(std::int64_t lineNo, std::string_view bytes) {
        ++count_;
        if (Lines.size() < ImportDoubtsShownMax) {
            Lines.push_back({lineNo, shownLine(bytes)});
            return;
        }
        if (listPath_.isEmpty() || !listOpen())
            return;
        write({lineNo, shownLine(bytes)});
    }
    std::int64_t count() const { return count_; }
    // Puts the list in place; false when a list was due and could not be written whole, its last
    // bytes on the disc included.
    bool finish() {
        if (count_ <= static_cast<std::int64_t>(ImportDoubtsShownMax) || listPath_.isEmpty())
            return true;
        return list_ && list_->commit();
    }
    QString listPath() const { return listPath_; }

    std::vector<ImportEncodingDoubt> Lines;

private:
    // Opened once, with the lines kept so far: a list that cannot be opened is not tried again
    // for every line that follows, and one whose write failed is not written on.
    bool listOpen() {
        if (!list_) {
            list_ = std::make_unique<FileReplacement>(listPath_);
            device_ = list_->open();
            for (const ImportEncodingDoubt& shown : Lines)
                write(shown);
        }
        return device_ && !writeFailed_;
    }

    void write(const ImportEncodingDoubt& doubt) {
        if (!device_ || writeFailed_)
            return;
        writeFailed_ = !writeAllBytes(*device_, toAnsi(doubtEntry(doubt)).bytes() + "\r\n");
    }

    QString listPath_;
    std::unique_ptr<FileReplacement> list_;
    QIODevice* device_ = nullptr;
    bool writeFailed_ = false;
    std::int64_t count_ = 0;
};

// What the lines of a file told of its encoding, line by line in the file's order.
class EncodingTally {
public:
    explicit EncodingTally(const QString& doubtList) : doubtful_(doubtList) {}

    void take(std::int64_t lineNo, std::string_view bytes, ImportLineEncoding judged) {
        switch (judged) {
        case ImportLineEncoding::ShiftJis:
            firstShiftJis_ = firstShiftJis_ > 0 ? firstShiftJis_ : lineNo;
            break;
        case ImportLineEncoding::Utf8:
            firstUtf8_ = firstUtf8_ > 0 ? firstUtf8_ : lineNo;
            break;
        case ImportLineEncoding::Neither:
            anyNeither_ = true;
            break;
        case ImportLineEncoding::Doubtful:
            doubtful_.take(lineNo, bytes);
            break;
        case ImportLineEncoding::Either:
            break;
        }
    }
    // Whether lines of both encodings have been seen, so that no further line changes the
    // verdict.
    bool mixed() const { return firstShiftJis_ > 0 && firstUtf8_ > 0; }
    bool refused() const { return mixed() || firstUtf8_ > 0 || anyNeither_; }

    // The message that refuses the file for the encodings of its lines, or nothing.
    std::optional<QString> refusal() const {
        if (mixed())
            return mixedRefusal();
        if (firstUtf8_ > 0 || anyNeither_)
            return anotherEncodingRefusal();
        return std::nullopt;
    }
    // Puts the list of the doubtful lines in place, for a file that is taken; the message that
    // refuses the file when the list was due and could not be written whole.
    std::optional<QString> finishList() {
        if (doubtful_.finish())
            return std::nullopt;
        return QStringLiteral(
                   "指定したテキストファイルには  \r\n"
                   "シフトJIS（Shift-JIS）とUTF-8のどちらで書かれているか判定できない行が  "
                   "\r\n%1 行を超えてあります  \r\n"
                   "そのすべての行を書き出すファイルに書き込めなかったため  \r\n"
                   "入力ファイルとして指定できません  \r\n\r\n%2  \r\n\r\n"
                   "書き込めるようにしてから指定し直してください  ")
            .arg(ImportDoubtsShownMax)
            .arg(doubtful_.listPath());
    }

    std::int64_t doubtCount() const { return doubtful_.count(); }
    std::vector<ImportEncodingDoubt> doubts() && { return std::move(doubtful_.Lines); }

private:
    QString mixedRefusal() const {
        const bool utf8First = firstUtf8_ < firstShiftJis_;
        return QStringLiteral(
                   "指定したテキストファイルにはシフトJIS（Shift-JIS）の行とUTF-8の行が  \r\n"
                   "混在しているため入力ファイルとして指定できません  \r\n\r\n"
                   "%1 行目は%2、%3 行目は%4で書かれています  \r\n\r\n"
                   "すべての行をシフトJISで保存したファイルを指定してください  ")
            .arg(std::min(firstUtf8_, firstShiftJis_))
            .arg(encodingName(utf8First))
            .arg(std::max(firstUtf8_, firstShiftJis_))
            .arg(encodingName(!utf8First));
    }
    std::int64_t firstShiftJis_ = 0;
    std::int64_t firstUtf8_ = 0;
    bool anyNeither_ = false;
    ShownLines doubtful_;
};

QString undecidedLinesText(std::int64_t count) {
    return QStringLiteral("指定したテキストファイルの次の %1 行は  \r\n"
                          "シフトJIS（Shift-JIS）とUTF-8のどちらで書かれているか判定できません  ")
        .arg(count);
}

} // namespace

ImportEncoding JudgeImportEncoding(const QString& path, const QString& doubtList) {
    std::unique_ptr<QIODevice> file = OpenImportFile(path);
    if (!file)
        return {};
    const bool byteOrderMark = file->peek(3) == QByteArray("\xEF\xBB\xBF");
    ImportLineReader lines(std::move(file), path, ImportMaxLineBytes, ImportDigests::Keep);
    EncodingTally tally(doubtList);
    Cp932Mapping cp932;
    ImportEncoding found;
    try {
        while (!lines.atEnd() && !tally.mixed()) {
            const ImportLine line = lines.next();
            const std::string_view bytes = line.Text.view();
            // A first line behind UTF-8's byte-order mark is UTF-8.
            const bool marked = byteOrderMark && lines.linesRead() == 1;
            tally.take(lines.linesRead(), bytes,
                       marked ? ImportLineEncoding::Utf8 : JudgeImportLine(bytes));
            cp932.feed(bytes);
        }
        if (!tally.refused())
            found.Content = lines.wholeContent();
    } catch (const EInOutError&) {
        ImportEncoding unread;
        unread.Refusal = ImportReadFailedText(path);
        return unread;
    }
    found.LineCount = lines.linesRead();
    found.Refusal = tally.refusal();
    if (!found.Refusal && !cp932.holds())
        found.Refusal = anotherEncodingRefusal();
    // Only a file that is taken replaces the list of an earlier one.
    if (!found.Refusal)
        found.Refusal = tally.finishList();
    if (!found.Refusal) {
        found.DoubtCount = tally.doubtCount();
        found.Doubts = std::move(tally).doubts();
    }
    return found;
}

QString ImportEncodingQuestion(const std::vector<ImportEncodingDoubt>& doubts, std::int64_t count) {
    const auto shown = static_cast<std::int64_t>(doubts.size());
    const QString unshown = count > shown
                                ? QStringLiteral("下には最初の %1 行を表示しています  \r\n"
                                                 "表示していない %2 行も含めたすべての行を  \r\n"
                                                 "データフォルダーの %3 へ出力しました  \r\n")
                                      .arg(shown)
                                      .arg(count - shown)
                                      .arg(QString::fromLatin1(ImportDoubtListName))
                                : QString();
    return undecidedLinesText(count) +
           QStringLiteral("\r\nシフトJISとして取り込むと下のようになります  \r\n") + unshown +
           QStringLiteral("\r\n文字化けしているときは「いいえ」を押してください  \r\n"
                          "このまま取り込みますか？  ");
}

QString ImportEncodingDoubtList(const std::vector<ImportEncodingDoubt>& doubts) {
    QStringList lines;
    for (const ImportEncodingDoubt& doubt : doubts)
        lines << doubtEntry(doubt);
    return lines.join(QStringLiteral("\r\n"));
}

QString ImportEncodingDoubtRefusal(const std::vector<ImportEncodingDoubt>& doubts,
                                   std::int64_t count) {
    // A message box shows a few of them; the question lists them all.
    constexpr std::size_t listed = 10;
    const std::vector<ImportEncodingDoubt> first(
        doubts.begin(),
        doubts.begin() + static_cast<std::ptrdiff_t>(std::min(listed, doubts.size())));
    return undecidedLinesText(count) + QStringLiteral("\r\n\r\n") + ImportEncodingDoubtList(first) +
           (count > static_cast<std::int64_t>(listed) ? QStringLiteral("\r\n…") : QString()) +
           QStringLiteral("  \r\n\r\nシフトJISで保存したファイルであることを確かめてから  \r\n"
                          "取り込み直してください  ");
}

ImportLineEncoding JudgeImportLine(std::string_view line) {
    return LineJudge(line).judge();
}
