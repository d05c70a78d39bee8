#include "tel_search_engine.h"

#include "record_text.h"

namespace quarni {

namespace {

constexpr std::size_t NumberCharactersRead = 14;
constexpr std::size_t MaximumDigits = 10;

} // namespace

std::int32_t TelSearchEngine::NormalizeNumber(const TTelSearchRequest& request) {
    if (request.FormatNames != 0 && request.FormatNames != 1)
        return QuarniBadFormatNames;
    digits_.clear();
    for (char c : fieldText(request.Number).substr(0, NumberCharactersRead)) {
        if (c != '-')
            digits_ += c;
    }
    if (digits_.size() > MaximumDigits || digits_.empty() || digits_.front() != '0')
        return QuarniNothingFound;
    number_ = 0;
    for (char c : digits_) {
        if (c < '0' || c > '9')
            break;
        number_ = number_ * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return QuarniSuccess;
}

// This build reads no number set yet: a well-formed number finds its first index unreadable.
std::int32_t TelSearchEngine::SearchAll(const TTelSearchRequest& request, std::int32_t* count) {
    *count = 0;
    const std::int32_t code = NormalizeNumber(request);
    return code != QuarniSuccess ? code : QuarniTelIndex1Unreadable;
}

std::int32_t TelSearchEngine::SearchOne(const TTelSearchRequest& request, std::int32_t) {
    const std::int32_t code = NormalizeNumber(request);
    return code != QuarniSuccess ? code : QuarniTelIndex1Unreadable;
}

} // namespace quarni
