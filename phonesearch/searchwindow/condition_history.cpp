/*
 * Reads and writes the condition-history file as little-endian data: an int32 entry count, then
 * that many entries. Each entry is a fixed run of short texts and int32 fields, followed by its
 * unit codes. Each code is stored as a length byte plus a field exactly as wide as the entry's
 * unit level. Load takes the file's first entry as the current one and keeps up to historyCount
 * entries in the list. Serialise writes current_ in the first slot and then list entries from
 * index 1. Add, Find, Delete and ApplyCount keep the list most-recently-used first, matching
 * entries with sameConditions.
 */
#include "phonesearch/searchwindow/condition_history.h"

#include "base/binary_document.h"
#include "base/little_endian.h"
#include "phonesearch/phone_region.h"

#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace {

// Reads one unit field: a length byte, then level bytes of code. Returns nothing when fewer than 1
// + level bytes remain. The length is clamped to the field so a damaged length byte cannot reach
// past it. For example, at level 5 it reads 6 bytes, and a length byte of 9 still yields only the
// 5 code bytes.
std::optional<AnsiString> readUnitCode(LittleEndianReader& reader, int level) {
    const auto field = reader.readBytes(1 + static_cast<std::size_t>(level));
    if (!field)
        return std::nullopt;
    const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(field->front()),
                                                     static_cast<std::size_t>(level));
    return AnsiString::fromBytes(field->data() + 1, length);
}

// One entry, or nothing when the file ends inside it or its units cannot be read: a unit level
// other than 2, 5 and 8 would misplace every byte after it.
std::optional<TSearchHistoryEntry> readEntry(LittleEndianReader& reader) {
    // Every field is read before any check. The single shortRead test covers them all, and the
    // dereferences below rely on it.
    TSearchHistoryEntry entry;
    const auto name = readShortText<34>(reader);
    const auto match = reader.readInt32();
    const auto category = reader.readInt32();
    const auto mask = reader.readInt32();
    const auto legal = reader.readInt32();
    const auto from = readShortText<8>(reader);
    const auto to = readShortText<8>(reader);
    const auto pageSize = reader.readInt32();
    const auto region = reader.readInt32();
    const auto count = reader.readInt32();
    const auto level = reader.readInt32();
    if (reader.shortRead() || *count < 0)
        return std::nullopt;
    // The level is only checked when there are units to read; with a count of 0 it is stored as
    // read.
    if (*count > 0 && !isUnitLevel(*level))
        return std::nullopt;
    entry.Name = *name;
    entry.MatchMode = *match;
    entry.Category = *category;
    entry.DivisionMask = *mask;
    entry.LegalForm = *legal;
    entry.PubFrom = *from;
    entry.PubTo = *to;
    entry.PageSize = *pageSize;
    entry.Region = *region;
    entry.UnitLevel = *level;
    // The count is checked against what remains one unit at a time, never trusted ahead.
    for (std::int32_t i = 0; i < *count; ++i) {
        const auto code = readUnitCode(reader, *level);
        if (!code)
            return std::nullopt;
        entry.Units.push_back(ChosenUnit{*code, *level});
    }
    return entry;
}

// Writes the fields in the order readEntry reads them, with the count before the level. The width
// of every unit field comes from entry.UnitLevel, not from each unit's own Level. Each code is cut
// to that width and padded with zeros, so the reader's fixed stride stays aligned. For example, at
// level 5 the code "131" is written as 3, "131" and two zero bytes. A negative level gives a width
// of 0.
void writeEntry(LittleEndianWriter& writer, const TSearchHistoryEntry& entry) {
    writeShortText(writer, entry.Name);
    writer.writeInt32(entry.MatchMode);
    writer.writeInt32(entry.Category);
    writer.writeInt32(entry.DivisionMask);
    writer.writeInt32(entry.LegalForm);
    writeShortText(writer, entry.PubFrom);
    writeShortText(writer, entry.PubTo);
    writer.writeInt32(entry.PageSize);
    writer.writeInt32(entry.Region);
    writer.writeInt32(static_cast<std::int32_t>(entry.Units.size()));
    writer.writeInt32(entry.UnitLevel);
    const auto level = static_cast<std::size_t>(std::max(entry.UnitLevel, 0));
    for (const ChosenUnit& unit : entry.Units) {
        const AnsiString code = unit.Code.truncated(level);
        writer.writeUInt8(static_cast<std::uint8_t>(code.size()));
        writer.writeBytes(code.view());
        writer.writeZeros(level - code.size());
    }
}

// Drops the region, unit level and units when the number names no region or names one that is not
// in use. The name, match and date options are kept.
void forgetRegionWhenOff(TSearchHistoryEntry& entry) {
    const auto region = PhoneRegion::fromNumber(entry.Region);
    if (region && region->inUse())
        return;
    entry.Region = 0;
    entry.UnitLevel = 0;
    entry.Units.clear();
}

} // namespace

// The Units size check comes before std::equal, which walks other.Units over this entry's length.
// Units are compared by code only, ignoring letter case; the shared UnitLevel stands in for their
// levels.
bool TSearchHistoryEntry::sameConditions(const TSearchHistoryEntry& other) const {
    if (!equalsAnsiNoCase(Name.text().view(), other.Name.text().view()) ||
        MatchMode != other.MatchMode || Category != other.Category ||
        DivisionMask != other.DivisionMask || LegalForm != other.LegalForm ||
        !equalsAnsiNoCase(PubFrom.text().view(), other.PubFrom.text().view()) ||
        !equalsAnsiNoCase(PubTo.text().view(), other.PubTo.text().view()) ||
        PageSize != other.PageSize || Units.size() != other.Units.size() ||
        UnitLevel != other.UnitLevel || Region != other.Region)
        return false;
    return std::equal(Units.begin(), Units.end(), other.Units.begin(),
                      [](const ChosenUnit& a, const ChosenUnit& b) {
                          return equalsAnsiNoCase(a.Code.view(), b.Code.view());
                      });
}

void TConditionHistory::Load(const QString& path, int historyCount) {
    // Both members are reset first, so a missing or unreadable file leaves the defaults.
    current_ = TSearchHistoryEntry{};
    entries_.clear();
    const std::optional<std::string> bytes =
        QFileInfo(path).isFile() ? readDocumentFile(path) : std::nullopt;
    if (!bytes)
        return;
    LittleEndianReader reader(*bytes);
    const auto count = reader.readInt32();
    if (!count)
        return;
    // The i == 0 term reads the first entry even when historyCount is 0 or negative, so the
    // current entry is always restored. With historyCount 3 and a stored count of 10, entries 0 to
    // 2 are read. A damaged entry stops the loop and keeps the earlier ones.
    for (std::int32_t i = 0; i < *count && (i == 0 || i < historyCount); ++i) {
        std::optional<TSearchHistoryEntry> entry = readEntry(reader);
        if (!entry)
            break;
        forgetRegionWhenOff(*entry);
        if (i == 0)
            current_ = *entry;
        // With no history allowed, only current_ is filled and the list stays empty.
        if (historyCount > 0)
            entries_.push_back(std::move(*entry));
    }
}

std::string TConditionHistory::Serialise() const {
    LittleEndianWriter writer;
    // The count is at least 1 so current_ is always written. entries_[0] is never written:
    // current_ takes its slot, and after Add the front entry holds the same conditions.
    const std::size_t count = std::max<std::size_t>(entries_.size(), 1);
    writer.writeInt32(static_cast<std::int32_t>(count));
    writeEntry(writer, current_);
    for (std::size_t i = 1; i < count; ++i)
        writeEntry(writer, entries_[i]);
    return writer.takeBytes();
}

bool TConditionHistory::Save(const QString& path) const {
    return writeWholeFile(path, Serialise());
}

// A new set of conditions is inserted at the front and the list is trimmed. A matching one is
// rotated to the front, keeping the others in order: A, B, C with a match at index 2 becomes C, A,
// B. The rotated entry is the stored one, so its texts keep their earlier letter case.
void TConditionHistory::Add(const TSearchHistoryEntry& entry, int historyCount) {
    current_ = entry;
    if (historyCount < 1)
        return;
    const int found = Find();
    if (found < 0) {
        entries_.insert(entries_.begin(), current_);
        ApplyCount(historyCount);
    } else {
        std::rotate(entries_.begin(), entries_.begin() + found, entries_.begin() + found + 1);
    }
}

int TConditionHistory::Find() const {
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [this](const TSearchHistoryEntry& entry) {
            return entry.sameConditions(current_);
        });
    return found == entries_.end() ? -1 : static_cast<int>(found - entries_.begin());
}

void TConditionHistory::Delete(int index) {
    // An index outside the list is ignored.
    if (index < 0 || static_cast<std::size_t>(index) >= entries_.size())
        return;
    entries_.erase(entries_.begin() + index);
    // The file's first entry is the current one: deleting the front entry must take the
    // current conditions with it, or the next save writes them back.
    if (index == 0)
        current_ = entries_.empty() ? TSearchHistoryEntry{} : entries_.front();
}

void TConditionHistory::ApplyCount(int historyCount) {
    // A negative count is treated as 0, which empties the list.
    const auto keep = static_cast<std::size_t>(std::max(historyCount, 0));
    if (entries_.size() > keep)
        entries_.resize(keep);
}
