#include "searchlib/area_search_engine.h"

#include "searchlib/cp932_width.h"
#include "searchlib/listing_formatter.h"
#include "searchlib/record_text.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace quarni {

namespace {

constexpr std::int32_t IndividualKind = 15;
constexpr std::int32_t AllDivisions = 15;
constexpr std::size_t HouseNumberPartLimit = 41;
constexpr std::size_t HouseNumberSlots = 3;
constexpr std::size_t HouseNumberSlotWidth = 5;

enum Category : std::int32_t { Individuals = 0, Businesses = 1 };
enum PagingMode : std::int32_t { NewSearch = 0, NextPage = 1, PreviousPage = 2 };

bool isOneOf(std::size_t value, std::initializer_list<std::size_t> allowed) {
    return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

bool inRange(std::int32_t value, std::int32_t low, std::int32_t high) {
    return value >= low && value <= high;
}

constexpr HouseNumberKey ZeroHouseNumber = {'0', '0', '0', '0', '0', ',', '0', '0', '0',
                                            '0', '0', ',', '0', '0', '0', '0', '0'};

// The next character of a CP932 text in its single-byte form; '\0' for one without.
char nextNarrowCharacter(std::string_view text, std::size_t* at) {
    const auto byte = static_cast<std::uint8_t>(text[*at]);
    if (!isLeadByte(byte)) {
        ++*at;
        return static_cast<char>(byte);
    }
    if (*at + 1 >= text.size()) {
        *at = text.size();
        return '\0';
    }
    const auto character =
        static_cast<DoubleByteChar>(byte << 8 | static_cast<std::uint8_t>(text[*at + 1]));
    *at += 2;
    const std::optional<std::uint8_t> single = NarrowDoubleByte(character);
    return single ? static_cast<char>(*single) : '\0';
}

std::int32_t codeOfPageEnd(std::int32_t count) {
    return count == 0 ? QuarniNothingFound : QuarniSuccess;
}

} // namespace

// Calls the caller's callback for every `every`-th record a scan examines. Every record passes
// here: it counts down to the next call instead of dividing.
class AreaSearchEngine::ProgressReport {
public:
    ProgressReport(std::int32_t every, SearchProgressCallback callback)
        : every_(every > 0 ? every : 1), untilCall_(every_), callback_(callback) {}

    // False when the callback asks to stop.
    bool Examined(std::int32_t found) {
        if (!callback_)
            return true;
        ++examined_;
        if (--untilCall_ > 0)
            return true;
        untilCall_ = every_;
        return callback_(examined_, found) != 0;
    }

private:
    std::int32_t every_;
    std::int32_t untilCall_;
    SearchProgressCallback callback_;
    std::int32_t examined_ = 0;
};

AreaSearchEngine::AreaSearchEngine(std::int32_t capacity, const AreaFileSet& files)
    : files_(files), capacity_(std::max(capacity, 0)), items_(static_cast<std::size_t>(capacity_)) {
}

std::int32_t AreaSearchEngine::ValidateCondition(const TAreaSearchCondition& condition) {
    const bool valid = isOneOf(fieldText(condition.AddressCode).size(), {0, 2, 5, 8, 11}) &&
                       inRange(condition.Category, 0, 2) && inRange(condition.PagingMode, 0, 2) &&
                       inRange(condition.FormatNames, 0, 1) && inRange(condition.MatchMode, 0, 3) &&
                       isOneOf(fieldText(condition.ListedFrom).size(), {0, 4, 6}) &&
                       isOneOf(fieldText(condition.ListedTo).size(), {0, 4, 6}) &&
                       inRange(condition.LegalForm, 0, 8) &&
                       (condition.LegalForm == 0 || condition.Category != Individuals);
    return valid ? QuarniSuccess : QuarniInvalidCondition;
}

void AreaSearchEngine::NormalizeNameKey(char (&key)[36]) {
    setFieldText(key, NormalizeName(fieldText(key), NameKeyLimit).view());
}

NormalizedName AreaSearchEngine::NormalizeNameText(std::string_view name) {
    return NormalizeName(name, NameTextLimit);
}

std::size_t AreaSearchEngine::PrefectureName(int code, std::span<char> destination) {
    const std::string_view name = PrefectureNameOf(code);
    const std::size_t length = std::min(name.size(), destination.size());
    std::copy_n(name.begin(), length, destination.begin());
    return length;
}

// Each character is taken in its single-byte form where it has one, so full-width digits and
// "－" count as digits and hyphens.
HouseNumberKey AreaSearchEngine::NormalizeHouseNumber(std::string_view text) {
    HouseNumberKey key = ZeroHouseNumber;
    std::array<char, HouseNumberSlotWidth> run{};
    std::size_t runLength = 0;
    std::size_t part = 0;
    std::size_t at = 0;
    for (;;) {
        const char c = at < text.size() ? nextNarrowCharacter(text, &at) : '\0';
        if (c >= '0' && c <= '9') {
            if (runLength < run.size())
                run[runLength] = c;
            ++runLength;
            continue;
        }
        if (part < HouseNumberSlots) {
            // A number too long for its slot decides the whole key: highest when it is the
            // first number, else lowest.
            if (runLength > HouseNumberSlotWidth) {
                key = ZeroHouseNumber;
                if (part == 0)
                    std::fill_n(key.begin(), HouseNumberSlotWidth, '9');
                return key;
            }
            const std::size_t slotEnd = part * (HouseNumberSlotWidth + 1) + HouseNumberSlotWidth;
            std::copy_n(run.begin(), runLength,
                        key.begin() + static_cast<long>(slotEnd - runLength));
        }
        if (c != '-')
            return key;
        ++part;
        runLength = 0;
    }
}

std::int32_t AreaSearchEngine::Prepare(const TAreaSearchCondition& condition) {
    condition_ = condition;
    NormalizeNameKey(condition_.NameKey);
    range_ = fieldText(condition_.AddressCode);
    nameKey_ = fieldText(condition_.NameKey);
    listedFrom_ = fieldText(condition_.ListedFrom);
    listedTo_ = fieldText(condition_.ListedTo);
    maskList_.Open(fieldText(condition_.DictionaryFolder));
    return ValidateCondition(condition_);
}

std::int32_t AreaSearchEngine::Search(const TAreaSearchCondition& condition,
                                      const TAreaSearchState& state, std::int32_t every,
                                      SearchProgressCallback callback) {
    std::int32_t code = Prepare(condition);
    if (code == QuarniSuccess) {
        state_ = state;
        code = RunPage(every, callback);
    }
    maskList_.Close();
    return code;
}

std::int32_t AreaSearchEngine::Count(const TAreaSearchCondition& condition, std::int32_t every,
                                     SearchProgressCallback callback) {
    std::int32_t code = Prepare(condition);
    if (code == QuarniSuccess)
        code = FindFirstBlock();
    if (code == QuarniSuccess) {
        ProgressReport progress(every, callback);
        code = WalkForward(
            [&](const AreaRecord& record, const AreaBlockParser&) {
                return AfterRecord(MatchRecordForCount(record), progress);
            },
            false);
        if (code == EndOfFile)
            code = codeOfPageEnd(count_);
    }
    maskList_.Close();
    return code;
}

std::int32_t AreaSearchEngine::RunPage(std::int32_t every, SearchProgressCallback callback) {
    switch (condition_.PagingMode) {
    case NewSearch:
        return SkipToHouseNumber(StartSearch(every, callback), every, callback);
    case NextPage:
        currentBlock_ = state_.NextBlock;
        return ScanFromCursor(every, callback);
    case PreviousPage:
        currentBlock_ = state_.PageStartBlock;
        return ScanBackward();
    }
    return QuarniInvalidCondition;
}

std::int32_t AreaSearchEngine::StartSearch(std::int32_t every, SearchProgressCallback callback) {
    const std::int32_t code = FindFirstBlock();
    return code == QuarniSuccess ? ScanForward(every, callback) : code;
}

// The index key is the address code padded with '0' to its full length.
std::int32_t AreaSearchEngine::FindFirstBlock() {
    std::array<char, AddressCodeLength> key;
    key.fill('0');
    std::copy_n(range_.begin(), std::min(range_.size(), key.size()), key.begin());
    return LookUpAreaIndex(files_, fieldText(condition_.RegionFolder),
                           std::string_view(key.data(), key.size()), &currentBlock_);
}

// Hands every record from the current block on to visit, with the parser that read it, until
// visit gives a code. Returns that code, EndOfFile, or the master's code when the file is
// missing, cut short or damaged. Without needsText the records carry no address text.
template <typename Visit> std::int32_t AreaSearchEngine::WalkForward(Visit visit, bool needsText) {
    AreaMasterFile master;
    if (!master.Open(fieldText(condition_.RegionFolder), files_.master))
        return files_.masterCode;
    AreaMasterFile::Block block;
    for (;; ++currentBlock_) {
        switch (master.Read(currentBlock_, &block)) {
        case AreaMasterFile::BlockRead::EndOfFile:
            return EndOfFile;
        case AreaMasterFile::BlockRead::Failed:
            return files_.masterCode;
        case AreaMasterFile::BlockRead::Whole:
            break;
        }
        AreaBlockParser parser(block, needsText);
        AreaRecord record;
        for (;;) {
            const AreaBlockParser::Outcome outcome = parser.Next(&record);
            if (outcome == AreaBlockParser::Outcome::Damaged)
                return files_.masterCode;
            if (outcome == AreaBlockParser::Outcome::EndOfBlock)
                break;
            if (const std::optional<std::int32_t> code = visit(record, parser))
                return *code;
        }
    }
}

std::int32_t AreaSearchEngine::EndOfFileResult() {
    state_.AtEnd = 1;
    return codeOfPageEnd(count_);
}

// A page scan ends on a full page and at the end of the range; every other record counts as
// examined for the progress callback, which may stop the scan.
std::optional<std::int32_t> AreaSearchEngine::AfterRecord(Verdict verdict,
                                                          ProgressReport& progress) const {
    switch (verdict) {
    case Verdict::PageFull:
        return QuarniSuccess;
    case Verdict::PastRange:
        return codeOfPageEnd(count_);
    case Verdict::Continue:
        break;
    }
    if (!progress.Examined(count_))
        return QuarniStoppedByCallback;
    return std::nullopt;
}

std::int32_t AreaSearchEngine::ScanForward(std::int32_t every, SearchProgressCallback callback) {
    ProgressReport progress(every, callback);
    const std::int32_t code = WalkForward([&](const AreaRecord& record, const AreaBlockParser&) {
        return AfterRecord(MatchRecord(record), progress);
    });
    return code == EndOfFile ? EndOfFileResult() : code;
}

// Records before the cursor were the last page's; the cursor record itself opens this page,
// and what it means ends nothing (with no room on the page it only becomes the next cursor).
// The cursor names its record by block, number and sub-number. A second record of the same
// listing after it in that block is damage that leaves the cursor's record unknown: starting at
// the first of the two could bring back a page already returned, and paging would go round for
// ever. The rest of the cursor block is therefore seen whole, by the page or after it. Where the
// listing is there once, every page starts after the one before, so paging always comes to the
// end of the file.
std::int32_t AreaSearchEngine::ScanFromCursor(std::int32_t every, SearchProgressCallback callback) {
    ProgressReport progress(every, callback);
    const auto cursorNumber = static_cast<std::uint32_t>(state_.NextNumber);
    const std::int32_t cursorSubNumber = state_.NextSubNumber;
    std::optional<std::int32_t> cursorBlock;
    const std::int32_t code =
        WalkForward([&](const AreaRecord& record,
                        const AreaBlockParser& parser) -> std::optional<std::int32_t> {
            if (!cursorBlock) {
                if (record.IsListing(cursorNumber, cursorSubNumber)) {
                    cursorBlock = currentBlock_;
                    MatchRecordAfterCursor(record);
                }
                return std::nullopt;
            }
            const bool inCursorBlock = cursorBlock == currentBlock_;
            if (inCursorBlock && record.IsListing(cursorNumber, cursorSubNumber))
                return files_.masterCode;
            const std::optional<std::int32_t> end =
                AfterRecord(MatchRecordAfterCursor(record), progress);
            if (end && inCursorBlock && parser.RestHoldsListing(cursorNumber, cursorSubNumber))
                return files_.masterCode;
            return end;
        });
    return code == EndOfFile ? EndOfFileResult() : code;
}

// Walks back from the page start, block by block, keeping of each block only the last page's
// worth of passing records, and fills the page from its end. It never goes before block 0: a
// page that cannot be filled there (asked for before the first page) holds what was found, or
// nothing is found.
std::int32_t AreaSearchEngine::ScanBackward() {
    // A page without room has no page before it, and a ring of no slots cannot be indexed.
    if (capacity_ == 0)
        return QuarniInvalidCondition;
    AreaMasterFile master;
    if (!master.Open(fieldText(condition_.RegionFolder), files_.master))
        return files_.masterCode;
    struct RingEntry {
        TAreaSearchItem item;
        std::uint32_t number;
        std::int32_t subNumber;
    };
    std::vector<RingEntry> ring(items_.size());
    const auto pageStartNumber = static_cast<std::uint32_t>(state_.PageStartNumber);
    const std::int32_t pageStartSubNumber = state_.PageStartSubNumber;
    std::size_t filled = 0;
    std::int32_t newStartBlock = 0;
    AreaMasterFile::Block block;
    for (; filled < items_.size() && currentBlock_ >= 0; --currentBlock_) {
        if (master.Read(currentBlock_, &block) != AreaMasterFile::BlockRead::Whole)
            return files_.masterCode;
        AreaBlockParser parser(block);
        AreaRecord record;
        std::size_t passing = 0;
        for (;;) {
            const AreaBlockParser::Outcome outcome = parser.Next(&record);
            if (outcome == AreaBlockParser::Outcome::Damaged)
                return files_.masterCode;
            if (outcome == AreaBlockParser::Outcome::EndOfBlock ||
                record.IsListing(pageStartNumber, pageStartSubNumber))
                break;
            if (record.codeText().starts_with(range_) && PassesFilters(record)) {
                RingEntry& entry = ring[passing++ % ring.size()];
                FillItem(record, &entry.item);
                entry.number = record.number;
                entry.subNumber = record.subNumber;
            }
        }
        for (std::size_t n = passing; n > 0 && filled < items_.size(); --n) {
            const RingEntry& entry = ring[(n - 1) % ring.size()];
            items_[items_.size() - 1 - filled++] = entry.item;
            state_.PageStartNumber = static_cast<std::int32_t>(entry.number);
            state_.PageStartSubNumber = entry.subNumber;
            newStartBlock = currentBlock_;
        }
    }
    if (filled == 0)
        return QuarniNothingFound;
    // A page cut short by the start of the file moves to the front of the items.
    std::rotate(items_.begin(), items_.end() - static_cast<long>(filled), items_.end());
    std::fill(items_.begin() + static_cast<long>(filled), items_.end(), TAreaSearchItem{});
    state_.NextBlock = state_.PageStartBlock;
    state_.NextNumber = static_cast<std::int32_t>(pageStartNumber);
    state_.NextSubNumber = pageStartSubNumber;
    state_.PageStartBlock = newStartBlock;
    state_.AtEnd = 0;
    state_.OnFirstPage = state_.FirstHitNumber == state_.PageStartNumber &&
                                 state_.FirstHitSubNumber == state_.PageStartSubNumber
                             ? 1
                             : 0;
    count_ = static_cast<std::int32_t>(filled);
    return QuarniSuccess;
}

// A new search that starts at a house number moves on, page by page, until the last item of a
// page lies at or after that number. The page's items are compared by what follows the names of
// their address code; without an item there is nothing to compare and the page is returned.
// Every page starts after the one before or ends the skip with the master's code (see
// ScanFromCursor), so the skip ends at the latest at the end of the file.
std::int32_t AreaSearchEngine::SkipToHouseNumber(std::int32_t code, std::int32_t every,
                                                 SearchProgressCallback callback) {
    const std::string_view from = fieldText(condition_.HouseNumberFrom);
    if (range_.size() != AddressCodeLength || from.empty())
        return code;
    const std::size_t namesLength = AddressNamesLength();
    const HouseNumberKey start = NormalizeHouseNumber(from);
    while (code == QuarniSuccess && state_.AtEnd == 0 && count_ > 0) {
        const std::string_view address =
            fieldText(items_[static_cast<std::size_t>(count_ - 1)].Address);
        std::string_view part = address.substr(std::min(namesLength, address.size()));
        part = part.substr(0, cutLength(part, HouseNumberPartLimit));
        if (NormalizeHouseNumber(part) >= start)
            break;
        std::fill(items_.begin(), items_.end(), TAreaSearchItem{});
        count_ = 0;
        condition_.PagingMode = NextPage;
        currentBlock_ = state_.NextBlock;
        code = ScanFromCursor(every, callback);
    }
    return code;
}

// The length of the prefecture, city, town and aza names of the address code together, as the
// address master gives them; 0 when the code is not there.
std::size_t AreaSearchEngine::AddressNamesLength() const {
    TListingDetail detail{};
    ListingFormatter().FillAddress(range_, &detail, fieldText(condition_.DictionaryFolder));
    return fieldText(detail.PrefectureName).size() + fieldText(detail.CityName).size() +
           fieldText(detail.TownName).size() + fieldText(detail.AzaName).size();
}

// Positive while the range has not begun at the record, negative once the record lies after it.
int AreaSearchEngine::CompareWithRange(const AreaRecord& record) const {
    return range_.empty() ? 0 : std::memcmp(range_.data(), record.code.data(), range_.size());
}

AreaSearchEngine::Verdict AreaSearchEngine::MatchRecord(const AreaRecord& record) {
    const int order = CompareWithRange(record);
    if (order > 0)
        return Verdict::Continue;
    if (order < 0) {
        state_.AtEnd = 1;
        return Verdict::PastRange;
    }
    return PassesFilters(record) ? AcceptRecord(record, true) : Verdict::Continue;
}

AreaSearchEngine::Verdict AreaSearchEngine::MatchRecordAfterCursor(const AreaRecord& record) {
    if (CompareWithRange(record) < 0) {
        state_.AtEnd = 1;
        return Verdict::PastRange;
    }
    return PassesFilters(record) ? AcceptRecord(record, false) : Verdict::Continue;
}

AreaSearchEngine::Verdict AreaSearchEngine::MatchRecordForCount(const AreaRecord& record) {
    const int order = CompareWithRange(record);
    if (order < 0)
        return Verdict::PastRange;
    if (order == 0 && PassesFilters(record))
        ++count_;
    return Verdict::Continue;
}

AreaSearchEngine::Verdict AreaSearchEngine::AcceptRecord(const AreaRecord& record, bool newSearch) {
    const auto number = static_cast<std::int32_t>(record.number);
    if (count_ == 0) {
        if (newSearch) {
            state_.FirstHitBlock = currentBlock_;
            state_.FirstHitNumber = number;
            state_.FirstHitSubNumber = record.subNumber;
        }
        state_.PageStartBlock = currentBlock_;
        state_.PageStartNumber = number;
        state_.PageStartSubNumber = record.subNumber;
        state_.OnFirstPage = newSearch ? 1 : 0;
    }
    if (count_ == capacity_) {
        state_.NextBlock = currentBlock_;
        state_.NextNumber = number;
        state_.NextSubNumber = record.subNumber;
        state_.AtEnd = 0;
        return Verdict::PageFull;
    }
    FillItem(record, &items_[static_cast<std::size_t>(count_++)]);
    return Verdict::Continue;
}

bool AreaSearchEngine::PassesFilters(const AreaRecord& record) const {
    if ((condition_.Category == Individuals && record.kind != IndividualKind) ||
        (condition_.Category == Businesses && record.kind == IndividualKind))
        return false;
    if (maskList_.ContainsStoredNumber(record.number))
        return false;
    if (!nameKey_.empty() && !NameMatches(NormalizeNameText(record.name).view(), nameKey_,
                                          static_cast<NameMatchMode>(condition_.MatchMode)))
        return false;
    const auto divisions = static_cast<std::uint32_t>(condition_.DivisionMask);
    if (divisions != 0 && divisions != AllDivisions && ((divisions >> record.division) & 1) == 0)
        return false;
    return PassesListedRange(record) && PassesLegalForm(record);
}

// A bound of four digits compares the year alone, so it takes in the whole year.
bool AreaSearchEngine::PassesListedRange(const AreaRecord& record) const {
    if (listedFrom_.empty() && listedTo_.empty())
        return true;
    const std::string_view listed(record.listed.data(), record.listed.size());
    return listed.substr(0, listedFrom_.size()) >= listedFrom_ &&
           (listedTo_.empty() || listed.substr(0, listedTo_.size()) <= listedTo_);
}

// Legal form 8 has neither an abbreviation nor kinds of its own: like 0 it lets every listing
// pass, so that a condition the check accepts never selects nothing for want of a form.
bool AreaSearchEngine::PassesLegalForm(const AreaRecord& record) const {
    const std::int32_t form = condition_.LegalForm;
    if (form < 1 || form > static_cast<std::int32_t>(LegalFormAbbreviations.size()))
        return true;
    return record.kind == 2 * form - 1 || record.kind == 2 * form ||
           FindText(record.name, LegalFormAbbreviations[static_cast<std::size_t>(form - 1)]) !=
               std::string_view::npos;
}

void AreaSearchEngine::FillItem(const AreaRecord& record, TAreaSearchItem* item) const {
    *item = TAreaSearchItem{};
    item->Number[0] = '0';
    std::to_chars(item->Number + 1, item->Number + sizeof item->Number - 1, record.number);
    item->Division = record.division;
    item->SubNumber = record.subNumber;
    std::copy(record.listed.begin(), record.listed.end(), item->Listed);
    // The parser has bounded the name and the address to these fields.
    if (condition_.FormatNames == 1) {
        char name[120] = {};
        std::copy(record.name.begin(), record.name.end(), name);
        ListingFormatter::ApplyCompanyType(record.kind, name);
        setFieldText(item->DisplayName, fieldText(name));
    } else {
        std::copy(record.name.begin(), record.name.end(), item->DisplayName);
    }
    char* address =
        std::copy(record.prefectureName.begin(), record.prefectureName.end(), item->Address);
    std::copy(record.text.begin(), record.text.end(), address);
}

} // namespace quarni
