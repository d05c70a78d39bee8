#include "exchange/import/import_encoding.h"

#include "base/ansi_string.h"
#include "base/cp932_codec.h"
#include "exchange/import/import_file.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The file is read in blocks of this size; a character that a block cuts off is finished by
// the next block.
constexpr qint64 EncodingBlockBytes = 1 << 20;

bool isCp932TrailByte(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// The bytes at the end that begin a CP932 character the next block finishes: a byte that is no
// lead byte ends a character (on its own or as a trail byte), so the lead bytes after the last
// of them pair up, and an odd one out waits for its trail byte.
std::size_t unfinishedCp932Bytes(std::string_view bytes) {
    const auto lastOther = std::find_if(bytes.rbegin(), bytes.rend(), [](char byte) {
        return !isCp932LeadByte(static_cast<unsigned char>(byte));
    });
    return static_cast<std::size_t>(lastOther - bytes.rbegin()) % 2;
}

// Whether every byte of the file is part of a character that code page 932 maps, as the codec
// that reads the lines later finds it, block by block.
class Cp932Mapping {
public:
    void feed(std::string_view block, bool last) {
        if (!holds_)
            return;
        text_.append(block);
        const std::size_t keep = last ? 0 : unfinishedCp932Bytes(text_);
        if (wideFromAnsiBytes(std::string_view(text_).substr(0, text_.size() - keep))
                .contains(QChar::ReplacementCharacter))
            holds_ = false;
        text_.erase(0, text_.size() - keep);
    }
    bool holds() const { return holds_; }

private:
    bool holds_ = true;
    std::string text_;
};

enum class LineEncoding { Either, ShiftJis, Utf8, Neither };

// The encoding of each line of a file, fed in its order, by one walk over its bytes: whether
// the line is valid UTF-8 (no overlong forms, surrogates or code points beyond U+10FFFF, as
// the codecs take it), whether its UTF-8 reading holds a character of three or four bytes, and
// whether it is made of whole CP932 characters. LF ends a line; it is never part of a character
// in either encoding.
class LineEncodings {
public:
    void startWithByteOrderMark() { byteOrderMark_ = true; }

    void feed(std::string_view block) {
        for (const char c : block) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x80 && utf8Pending_ == 0 && !cp932Trail_) {
                if (byte == '\n')
                    endLine();
                continue;
            }
            takeByte(byte);
        }
    }
    // The last line, when the file does not end with a line end.
    void finish() {
        if (nonAscii_)
            endLine();
    }
    // Whether lines of both encodings have been seen, so that no further byte changes the verdict.
    bool mixed() const { return firstShiftJisLine_ > 0 && firstUtf8Line_ > 0; }

    std::int64_t firstShiftJisLine() const { return firstShiftJisLine_; }
    std::int64_t firstUtf8Line() const { return firstUtf8Line_; }
    bool anyLineNeither() const { return anyNeither_; }

private:
    void takeByte(unsigned char byte) {
        if (byte == '\n') {
            // A line end inside a character breaks it in both encodings.
            utf8Valid_ = utf8Valid_ && utf8Pending_ == 0;
            cp932Valid_ = cp932Valid_ && !cp932Trail_;
            endLine();
            return;
        }
        nonAscii_ = nonAscii_ || byte >= 0x80;
        takeUtf8(byte);
        takeCp932(byte);
    }

    void takeUtf8(unsigned char byte) {
        if (!utf8Valid_)
            return;
        if (utf8Pending_ > 0) {
            utf8Valid_ = byte >= utf8Low_ && byte <= utf8High_;
            utf8Pending_ = utf8Valid_ ? utf8Pending_ - 1 : 0;
            utf8Low_ = 0x80;
            utf8High_ = 0xBF;
            return;
        }
        if (byte < 0x80)
            return;
        utf8Pending_ = byte >= 0xC2 && byte <= 0xDF   ? 1
                       : byte >= 0xE0 && byte <= 0xEF ? 2
                       : byte >= 0xF0 && byte <= 0xF4 ? 3
                                                      : 0;
        utf8Valid_ = utf8Pending_ > 0;
        utf8Wide_ = utf8Wide_ || utf8Pending_ >= 2;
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
    }

    void takeCp932(unsigned char byte) {
        if (cp932Trail_) {
            cp932Valid_ = cp932Valid_ && isCp932TrailByte(byte);
            cp932Trail_ = false;
        } else {
            cp932Trail_ = isCp932LeadByte(byte);
        }
    }

    void endLine() {
        const bool firstLine = lineNo_ == 1;
        switch (judgeLine(byteOrderMark_ && firstLine)) {
        case LineEncoding::ShiftJis:
            firstShiftJisLine_ = firstShiftJisLine_ > 0 ? firstShiftJisLine_ : lineNo_;
            break;
        case LineEncoding::Utf8:
            firstUtf8Line_ = firstUtf8Line_ > 0 ? firstUtf8Line_ : lineNo_;
            break;
        case LineEncoding::Neither:
            anyNeither_ = true;
            break;
        case LineEncoding::Either:
            break;
        }
        ++lineNo_;
        utf8Valid_ = cp932Valid_ = true;
        utf8Pending_ = 0;
        utf8Low_ = 0x80;
        utf8High_ = 0xBF;
        cp932Trail_ = nonAscii_ = utf8Wide_ = false;
    }

    LineEncoding judgeLine(bool behindByteOrderMark) const {
        const bool utf8 = utf8Valid_ && utf8Pending_ == 0;
        const bool cp932 = cp932Valid_ && !cp932Trail_;
        if (behindByteOrderMark)
            return LineEncoding::Utf8;
        if (!nonAscii_)
            return LineEncoding::Either;
        if (utf8 && cp932)
            return utf8Wide_ ? LineEncoding::Utf8 : LineEncoding::Either;
        if (utf8)
            return LineEncoding::Utf8;
        return cp932 ? LineEncoding::ShiftJis : LineEncoding::Neither;
    }

    bool byteOrderMark_ = false;
    std::int64_t lineNo_ = 1;
    std::int64_t firstShiftJisLine_ = 0;
    std::int64_t firstUtf8Line_ = 0;
    bool anyNeither_ = false;
    // The line in hand.
    bool utf8Valid_ = true;
    int utf8Pending_ = 0;
    unsigned char utf8Low_ = 0x80;
    unsigned char utf8High_ = 0xBF;
    bool cp932Valid_ = true;
    bool cp932Trail_ = false;
    bool nonAscii_ = false;
    // Whether the line's UTF-8 reading holds a character of three or four bytes.
    bool utf8Wide_ = false;
};

QString encodingName(bool utf8) {
    return utf8 ? QStringLiteral("UTF-8") : QStringLiteral("シフトJIS");
}

QString mixedEncodingsRefusal(const LineEncodings& lines) {
    const bool utf8First = lines.firstUtf8Line() < lines.firstShiftJisLine();
    const std::int64_t first = std::min(lines.firstUtf8Line(), lines.firstShiftJisLine());
    const std::int64_t other = std::max(lines.firstUtf8Line(), lines.firstShiftJisLine());
    return QStringLiteral(
               "指定したテキストファイルにはシフトJIS（Shift-JIS）の行とUTF-8の行が  \r\n"
               "混在しているため入力ファイルとして指定できません  \r\n\r\n"
               "%1 行目は%2、%3 行目は%4で書かれています  \r\n\r\n"
               "すべての行をシフトJISで保存したファイルを指定してください  ")
        .arg(first)
        .arg(encodingName(utf8First))
        .arg(other)
        .arg(encodingName(!utf8First));
}

QString anotherEncodingRefusal() {
    return QStringLiteral(
        "指定したテキストファイルは文字コードがシフトJIS（Shift-JIS）ではないため  \r\n"
        "入力ファイルとして指定できません  \r\n\r\n"
        "シフトJISで保存したファイルを指定してください  ");
}

} // namespace

std::optional<QString> ImportEncodingRefusal(const QString& path) {
    const std::unique_ptr<QIODevice> file = OpenImportFile(path);
    if (!file)
        return std::nullopt;
    LineEncodings lines;
    if (file->peek(3) == QByteArray("\xEF\xBB\xBF"))
        lines.startWithByteOrderMark();
    Cp932Mapping cp932;
    std::vector<char> block(static_cast<std::size_t>(EncodingBlockBytes));
    for (bool last = false; !last && !lines.mixed();) {
        const qint64 read = file->read(block.data(), EncodingBlockBytes);
        if (ImportReadFailed(*file, read))
            return ImportReadFailedText(path);
        last = read <= 0 || file->atEnd();
        const std::string_view bytes(block.data(),
                                     static_cast<std::size_t>(std::max<qint64>(read, 0)));
        lines.feed(bytes);
        cp932.feed(bytes, last);
    }
    lines.finish();
    if (lines.mixed())
        return mixedEncodingsRefusal(lines);
    if (lines.firstUtf8Line() > 0 || lines.anyLineNeither() || !cp932.holds())
        return anotherEncodingRefusal();
    return std::nullopt;
}
