#include "common/data/history_data.h"

#include "base/binary_document.h"
#include "base/little_endian.h"
#include "common/text/text_helpers.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <new>

namespace {

constexpr std::uint8_t LengthOffset = 8;
// The smallest stored entry: its length byte and its date.
constexpr std::size_t MinimumEntrySize = 1 + 8;

} // namespace

// One stored entry, or nothing when the file ends inside it.
std::optional<THistoryData::Item> THistoryData::readItem(LittleEndianReader& reader) {
    const auto lengthByte = reader.readUInt8();
    if (!lengthByte)
        return std::nullopt;
    const auto date = reader.readDouble();
    if (!date)
        return std::nullopt;
    const auto text = reader.readBytes(static_cast<std::uint8_t>(*lengthByte - LengthOffset));
    if (!text)
        return std::nullopt;
    return Item{*date, AnsiString::fromBytes(complementBytes(*text))};
}

AnsiString THistoryData::entryText(const AnsiString& text) const {
    // Trimmed again after the cut, which can leave a blank at the end.
    return TruncateMbcs(text.trimmed(), static_cast<std::size_t>(itemSize_)).trimmed();
}

THistoryData::THistoryData(QString fileName, bool allowMissing, std::int32_t itemSize)
    : fileName_(std::move(fileName)), itemSize_(itemSize) {
    if (!allowMissing && !QFileInfo::exists(fileName_))
        throw EInOutError(withFileName("ファイルが見つかりません"));
    if (itemSize < 1 || itemSize > 255)
        throw ERangeError(withFileName("項目サイズには1～255の値を指定してください"));
}

QString THistoryData::withFileName(const char* message) const {
    return QString::fromUtf8(message) + QStringLiteral("\r\n") + fileName_;
}

bool THistoryData::Load() {
    items_.emplace();
    if (!QFileInfo::exists(fileName_))
        return true;
    QFile file(fileName_);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    readItems(bytes.toStdString());
    return true;
}

void THistoryData::readItems(const std::string& bytes) {
    if (bytes.empty())
        return;
    LittleEndianReader reader(bytes);
    const std::optional<std::int32_t> count = reader.readInt32();
    if (!count || *count < 0)
        throw EHistoryDataError(withFileName("データが読み込めませんでした"));
    // The count is not trusted: room is reserved only for what the file can hold.
    items_->reserve(std::min<std::size_t>(static_cast<std::size_t>(*count),
                                          reader.remaining() / MinimumEntrySize));
    for (std::int32_t i = 0; i < *count; ++i) {
        std::optional<Item> item = readItem(reader);
        if (!item)
            throw EHistoryDataError(withFileName("データが読み込めませんでした"));
        item->text = entryText(item->text);
        items_->push_back(std::move(*item));
    }
}

std::string THistoryData::serialize() const {
    LittleEndianWriter writer;
    writer.writeInt32(static_cast<std::int32_t>(items_->size()));
    for (const Item& item : *items_) {
        // Texts are at most 255 bytes; the length byte wraps for 248 to 255.
        const std::uint8_t length = static_cast<std::uint8_t>(item.text.size());
        writer.writeUInt8(static_cast<std::uint8_t>(length + LengthOffset));
        writer.writeDouble(item.date);
        writer.writeBytes(complementBytes(item.text.view().substr(0, length)));
    }
    return writer.bytes();
}

bool THistoryData::Save() {
    if (!items_)
        return false;
    // A folder in the file's place is no list to save; any other failure to write one is an
    // error the user is told of.
    if (QFileInfo(fileName_).isDir())
        return false;
    if (!writeWholeFile(fileName_, serialize()))
        throw EHistoryDataError(withFileName("データが書き込めませんでした"));
    return true;
}

void THistoryData::Unload() {
    items_.reset();
}

std::int32_t THistoryData::GetCount() const {
    return items_ ? static_cast<std::int32_t>(items_->size()) : 0;
}

[[noreturn]] void THistoryData::throwIndexError() const {
    throw EHistoryDataError(QString::fromUtf8("Indexが範囲外です"));
}

void THistoryData::checkIndex(std::int32_t index, std::int32_t count) const {
    if (index < 0 || index >= count)
        throwIndexError();
}

AnsiString THistoryData::GetItem(std::int32_t index) const {
    checkIndex(index, GetCount());
    return (*items_)[static_cast<std::size_t>(index)].text;
}

void THistoryData::Insert(std::int32_t index, const AnsiString& text, TDateTime date) {
    if (!items_)
        throwIndexError();
    checkIndex(index, GetCount() + 1);
    Item item{date == 0 ? currentDateTime() : date, entryText(text)};
    try {
        items_->insert(items_->begin() + index, std::move(item));
    } catch (const std::bad_alloc&) {
        // Out of memory: the candidate is not kept, which its users can live with.
    }
}

std::int32_t THistoryData::Add(const AnsiString& text, TDateTime date) {
    const std::int32_t index = GetCount();
    Insert(index, text, date);
    return index;
}

void THistoryData::Delete(std::int32_t index) {
    checkIndex(index, GetCount());
    items_->erase(items_->begin() + index);
}

void THistoryData::Clear() {
    if (items_)
        items_->clear();
}

std::int32_t THistoryData::IndexOf(const AnsiString& text) const {
    if (!items_)
        return -1;
    const AnsiString entry = entryText(text);
    const auto found = std::find_if(items_->begin(), items_->end(),
                                    [&](const Item& item) { return item.text == entry; });
    return found == items_->end() ? -1 : static_cast<std::int32_t>(found - items_->begin());
}
