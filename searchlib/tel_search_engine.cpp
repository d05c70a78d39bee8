/*
 * Answers a number search by walking from the request to one descrambled master block and then
 * through its records. FindBlock runs five steps in a fixed order, and each leaves in members what
 * the next one needs: the digits and number_, then index1_, index2_ and the block. ReadAllListings
 * or ReadOneListing then walk the block with NextListing and hand each matching record to
 * FillSlot. FillSlot records the slot in filled_, so later slots copy the hyphenated number and
 * the address master's fields instead of computing them again.
 */
#include "searchlib/tel_search_engine.h"

#include "searchlib/block_scrambler.h"
#include "searchlib/mask_list.h"
#include "searchlib/record_text.h"

#include <cstring>

namespace quarni {

namespace {

// The number of digits left once hyphens are dropped. Ten digits fit std::uint32_t, since
// 0999999999 is below 4294967295.
constexpr std::size_t MaximumDigits = 10;
constexpr std::size_t NumberFieldBytes = 14; // a hyphenated number and its NUL
constexpr std::int32_t IndividualKind = 15;
// An individual listing's kind 15 goes out as 99. Business kinds 0 to 14 go out unchanged.
constexpr std::int32_t IndividualKindReported = 99;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Copies the whole array, including the bytes after the NUL, so both arrays must have the same
// size N.
template <std::size_t N> void copyField(char (&to)[N], const char (&from)[N]) {
    std::memcpy(to, from, N);
}

// What the address master gave a listing, taken over by a listing at the same address code.
void copyAddressMasterFields(const TListingDetail& from, TListingDetail* to) {
    copyField(to->PostalCode, from.PostalCode);
    copyField(to->PrefectureName, from.PrefectureName);
    copyField(to->CityName, from.CityName);
    copyField(to->TownName, from.TownName);
    copyField(to->AzaName, from.AzaName);
    copyField(to->PrefectureKana, from.PrefectureKana);
    copyField(to->CityKana, from.CityKana);
    copyField(to->TownKana, from.TownKana);
    copyField(to->AzaKana, from.AzaKana);
    to->Latitude = from.Latitude;
    to->Longitude = from.Longitude;
}

} // namespace

// listings_ keeps its size for the engine's whole life, so the pointers held in filled_ stay
// valid.
TelSearchEngine::TelSearchEngine(int slots) : listings_(static_cast<std::size_t>(slots)) {
    filled_.reserve(listings_.size());
}

// The count is cleared before any step runs, so every failure leaves it at 0.
std::int32_t TelSearchEngine::SearchAll(const TTelSearchRequest& request, std::int32_t* count) {
    *count = 0;
    const std::int32_t code = FindBlock(request);
    return code != QuarniSuccess ? code : ReadAllListings(count);
}

std::int32_t TelSearchEngine::SearchOne(const TTelSearchRequest& request, std::int32_t subNumber) {
    const std::int32_t code = FindBlock(request);
    return code != QuarniSuccess ? code : ReadOneListing(subNumber);
}

std::int32_t TelSearchEngine::FindBlock(const TTelSearchRequest& request) {
    request_ = request;
    // Order matters. The index lookups read number_, the second index lookup and the block read
    // use index1_, and the block number also needs index2_. The first non-zero code stops the
    // steps.
    for (auto step : {&TelSearchEngine::NormalizeNumber, &TelSearchEngine::CheckMask,
                      &TelSearchEngine::LookupIndex1, &TelSearchEngine::LookupIndex2,
                      &TelSearchEngine::ReadMasterBlock}) {
        if (const std::int32_t code = (this->*step)(); code != QuarniSuccess)
            return code;
    }
    return QuarniSuccess;
}

// Example: "03-1234-5678" loses its hyphens and becomes "0312345678", ten digits starting with 0,
// which gives number_ 312345678 because the leading 0 adds nothing. The conversion stops at the
// first non-digit and keeps the digits before it.
std::int32_t TelSearchEngine::NormalizeNumber() {
    if (request_.FormatNames != 0 && request_.FormatNames != 1)
        return QuarniBadFormatNames;
    std::string text;
    for (char c : fieldText(request_.Number).substr(0, NumberCharactersRead)) {
        if (c != '-')
            text += c;
    }
    if (text.size() > MaximumDigits || text.empty() || text.front() != '0')
        return QuarniNothingFound;
    digits_.clear();
    number_ = 0;
    for (char c : text) {
        if (!isDigit(c))
            break;
        digits_ += c;
        number_ = number_ * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return QuarniSuccess;
}

// The mask is checked against the number as typed, hyphens included, not against the extracted
// digits.
std::int32_t TelSearchEngine::CheckMask() {
    return MaskList::ContainsInFolder(fieldText(request_.Number),
                                      fieldText(request_.DictionaryFolder))
               ? QuarniNumberMasked
               : QuarniSuccess;
}

std::int32_t TelSearchEngine::LookupIndex1() {
    NumberIndexPage page;
    // The first index is a single page, page 0. Its entry chooses which page of the second index
    // to read.
    if (!ReadPageInFolder(fieldText(request_.RegionFolder), files::TelIndex1, 0, page))
        return QuarniTelIndex1Unreadable;
    index1_ = FindNumberIndexEntry(page, number_);
    return QuarniSuccess;
}

std::int32_t TelSearchEngine::LookupIndex2() {
    NumberIndexPage page;
    if (!ReadPageInFolder(fieldText(request_.RegionFolder), files::TelIndex2, index1_, page))
        return QuarniTelIndex2Unreadable;
    index2_ = FindNumberIndexEntry(page, number_);
    return QuarniSuccess;
}

std::int32_t TelSearchEngine::ReadMasterBlock() {
    // Each first-level entry covers NumberIndexFanout (1024) blocks. Example: index1_ 3 and
    // index2_ 17 give block 3 * 1024 + 17 = 3089.
    const std::size_t block = index1_ * NumberIndexFanout + index2_;
    if (!ReadPageInFolder(fieldText(request_.RegionFolder), files::TelMaster, block, block_))
        return QuarniTelMasterUnreadable;
    // The block is descrambled in place before any parser reads it.
    DescrambleBlock(block_.data(), block_.size());
    return QuarniSuccess;
}

// The walks pass over the records of smaller numbers and also end at the end of the block, so a
// number larger than every number of its block cannot walk past it.
std::int32_t TelSearchEngine::NextListing(NumberBlockParser* parser, NumberRecord* record) const {
    for (;;) {
        switch (parser->Next(record)) {
        case NumberBlockParser::Outcome::EndOfBlock:
            return QuarniNothingFound;
        case NumberBlockParser::Outcome::Damaged:
            return QuarniTelMasterUnreadable;
        case NumberBlockParser::Outcome::Record:
            break;
        }
        // Records ascend by number, so reaching a greater one means the number has no listing.
        if (record->number > number_)
            return QuarniNothingFound;
        if (record->number == number_)
            return QuarniSuccess;
    }
}

// A sub-number that no record of the number has walks on to the next number or to the block's end,
// and ends as nothing found.
std::int32_t TelSearchEngine::ReadOneListing(std::int32_t subNumber) {
    NumberBlockParser parser(block_);
    NumberRecord record;
    for (;;) {
        if (const std::int32_t code = NextListing(&parser, &record); code != QuarniSuccess)
            return code;
        if (record.subNumber == subNumber) {
            FillSlot(record, &listings_.front());
            return QuarniSuccess;
        }
    }
}

// The listings of a number run from its highest sub-number down to 0, so the first one gives
// the count and sub-number 0 ends the walk.
std::int32_t TelSearchEngine::ReadAllListings(std::int32_t* count) {
    NumberBlockParser parser(block_);
    NumberRecord record;
    std::int32_t firstSubNumber = -1;
    for (;;) {
        if (const std::int32_t code = NextListing(&parser, &record); code != QuarniSuccess)
            return code;
        if (firstSubNumber < 0)
            firstSubNumber = record.subNumber;
        // at() throws for a sub-number past the slots, and the entry's guard turns that into a
        // code. Example: records 2, 1, 0 fill slots 2, 1 and 0 and give a count of 3.
        FillSlot(record, &listings_.at(static_cast<std::size_t>(record.subNumber)));
        if (record.subNumber == 0) {
            *count = firstSubNumber + 1;
            return QuarniSuccess;
        }
    }
}

void TelSearchEngine::FillSlot(const NumberRecord& record, TListingDetail* slot) {
    setFieldText(slot->AddressCode, record.codeText());
    // Only the first slot filled hyphenates the number. Later slots of the same search copy the
    // result from that slot.
    if (filled_.empty())
        formatter_.HyphenateNumber(digits_, std::span<char>(slot->Number, NumberFieldBytes),
                                   fieldText(request_.DictionaryFolder));
    else
        copyField(slot->Number, filled_.front()->Number);
    slot->SubNumber = record.subNumber;
    slot->Kind = record.kind == IndividualKind ? IndividualKindReported : record.kind;
    slot->Division = record.division;
    setFieldText(slot->Listed, std::string_view(record.listed.data(), record.listed.size()));
    FillAddress(record, slot);
    setFieldText(slot->AddressText, record.address);
    setFieldText(slot->Name, record.name);
    // With FormatNames 1, the company type is applied to the name already written into the slot,
    // so it must follow setFieldText.
    if (request_.FormatNames == 1)
        ListingFormatter::ApplyCompanyType(slot->Kind, slot->Name);
    setFieldText(slot->Reading, record.reading);
    // Added last, so that FillAddress for this slot sees only earlier slots.
    filled_.push_back(slot);
}

// The address master is read once per address code of the number's listings.
void TelSearchEngine::FillAddress(const NumberRecord& record, TListingDetail* slot) {
    // An earlier slot with the same address code supplies the address master fields; only when
    // none matches does the formatter read them.
    for (const TListingDetail* earlier : filled_) {
        if (fieldText(earlier->AddressCode) == record.codeText()) {
            copyAddressMasterFields(*earlier, slot);
            return;
        }
    }
    formatter_.FillAddress(record.codeText(), slot, fieldText(request_.DictionaryFolder));
}

} // namespace quarni
