#include "exchange/import/import_encoding.h"

#include "base/ansi_string.h"
#include "base/cp932_codec.h"

#include <QFile>
#include <QUtf8StringView>
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The file is read in blocks of this size; each check keeps the start of a character that a
// block cuts off for the next block.
constexpr qint64 EncodingBlockBytes = 1 << 20;

bool isHalfWidthKanaByte(unsigned char byte) {
    return byte >= 0xA1 && byte <= 0xDF;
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

// The bytes at the end that begin a UTF-8 sequence the next block finishes.
std::size_t unfinishedUtf8Bytes(std::string_view bytes) {
    const std::size_t size = bytes.size();
    for (std::size_t back = 1; back <= std::min<std::size_t>(4, size); ++back) {
        const auto byte = static_cast<unsigned char>(bytes[size - back]);
        if ((byte & 0xC0) == 0x80)
            continue;
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

// One encoding's check over the blocks of a file in their order.
class BlockCheck {
public:
    virtual ~BlockCheck() = default;

    void feed(std::string_view block, bool last) {
        if (!holds_)
            return;
        text_.append(block);
        const std::size_t keep = last ? 0 : unfinishedBytes(text_);
        judge(std::string_view(text_).substr(0, text_.size() - keep));
        text_.erase(0, text_.size() - keep);
    }
    // Whether every byte fed so far reads as this encoding.
    bool holds() const { return holds_; }

protected:
    virtual std::size_t unfinishedBytes(std::string_view bytes) const = 0;
    // Whole characters only; clears holds_ when they do not read as the encoding.
    virtual void judge(std::string_view bytes) = 0;

    bool holds_ = true;

private:
    std::string text_;
};

class Cp932Check : public BlockCheck {
protected:
    std::size_t unfinishedBytes(std::string_view bytes) const override {
        return unfinishedCp932Bytes(bytes);
    }
    void judge(std::string_view bytes) override {
        if (wideFromAnsiBytes(bytes).contains(QChar::ReplacementCharacter))
            holds_ = false;
    }
};

class Utf8Check : public BlockCheck {
public:
    // Whether the text holds a byte beyond ASCII that is no half-width katakana of CP932.
    bool beyondKana() const { return beyondKana_; }

protected:
    std::size_t unfinishedBytes(std::string_view bytes) const override {
        return unfinishedUtf8Bytes(bytes);
    }
    void judge(std::string_view bytes) override {
        if (!QUtf8StringView(bytes.data(), static_cast<qsizetype>(bytes.size())).isValidUtf8()) {
            holds_ = false;
            return;
        }
        beyondKana_ = beyondKana_ || std::any_of(bytes.begin(), bytes.end(), [](char c) {
                          const auto byte = static_cast<unsigned char>(c);
                          return byte >= 0x80 && !isHalfWidthKanaByte(byte);
                      });
    }

private:
    bool beyondKana_ = false;
};

} // namespace

bool IsWrittenInAnotherEncoding(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (file.peek(3) == QByteArray("\xEF\xBB\xBF"))
        return true;
    Cp932Check cp932;
    Utf8Check utf8;
    std::vector<char> block(static_cast<std::size_t>(EncodingBlockBytes));
    for (bool last = false; !last;) {
        const qint64 read = file.read(block.data(), EncodingBlockBytes);
        last = read <= 0 || file.atEnd();
        const std::string_view bytes(block.data(),
                                     static_cast<std::size_t>(std::max<qint64>(read, 0)));
        cp932.feed(bytes, last);
        if (!cp932.holds())
            return true;
        utf8.feed(bytes, last);
    }
    return utf8.holds() && utf8.beyondKana();
}

QString AnotherEncodingRefusal() {
    return QStringLiteral(
        "指定したテキストファイルは文字コードがシフトJIS（Shift-JIS）ではないため  \r\n"
        "入力ファイルとして指定できません  \r\n\r\n"
        "シフトJISで保存したファイルを指定してください  ");
}
