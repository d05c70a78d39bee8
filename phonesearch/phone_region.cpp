/*
 * Converts one region between its index, its 1-based number and its kana-library area, and reads
 * its flags and folders from the shared program state. Instances come only from fromIndex, which
 * rejects anything outside 0 to Count-1, so every table lookup below stays within range.
 */
#include "phonesearch/phone_region.h"

#include "common/app/program_state.h"

#include <array>

namespace {

// Kana area per region index: indexes 1 and 2 both give area 1, so seven regions fall on six
// areas.
constexpr std::array<unsigned, PhoneRegion::Count> KanaAreaOfRegion = {0, 1, 1, 2, 3, 4, 5};

} // namespace

std::optional<PhoneRegion> PhoneRegion::fromIndex(int index) {
    if (index < 0 || index >= Count)
        return std::nullopt;
    return PhoneRegion(index);
}

// Number 1 gives index 0; a number of 0 or 8 falls outside and gives nullopt.
std::optional<PhoneRegion> PhoneRegion::fromNumber(int number) {
    return fromIndex(number - 1);
}

unsigned PhoneRegion::kanaArea() const {
    return KanaAreaOfRegion[static_cast<std::size_t>(index_)];
}

QString PhoneRegion::name() const {
    return QString::fromUtf8(RegionNames[static_cast<std::size_t>(index_)]);
}

QString PhoneRegion::folderName() const {
    return QString::fromLatin1(RegionFolders[static_cast<std::size_t>(index_)]);
}

bool PhoneRegion::inUse() const {
    return programState().RegionUse[static_cast<std::size_t>(index_)];
}

bool PhoneRegion::onHardDisk() const {
    return programState().AreaOnHdd[static_cast<std::size_t>(index_)];
}

QString PhoneRegion::dataFolder() const {
    const ProgramState& state = programState();
    if (onHardDisk())
        return state.AreaHddFolder[static_cast<std::size_t>(index_)] + folderName();
    return state.PhoneBookRoot + QStringLiteral("/Zelmot215/") + folderName();
}

std::vector<PhoneRegion> PhoneRegion::regionsInUse() {
    std::vector<PhoneRegion> regions;
    for (int index = 0; index < Count; ++index) {
        if (PhoneRegion(index).inUse())
            regions.push_back(PhoneRegion(index));
    }
    return regions;
}
