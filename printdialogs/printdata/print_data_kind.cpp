/*
 * Keeps one fixed table row per print-data kind, indexed by the enum's value. The other functions
 * derive each kind's details from that row: its folder from the program state, and the offset of
 * the thumbnail's length field within a file.
 */
#include "printdialogs/printdata/print_data_kind.h"

#include "common/app/program_state.h"

#include <array>

namespace {

constexpr std::array<TPrintDataKindInfo, 4> Kinds = {{
    {"宛名", "宛名面", ".gpl", "Zelmot Layout File", 28, std::nullopt},
    {"ラベル", "ラベル", ".gpa", "Zelmot Label File", 28, HelpTopic::LabelFiles},
    {"名刺", "名刺", ".gpc", "Zelmot Card File", 28, HelpTopic::CardFiles},
    {"文面", "文面", ".gpd", "Zelmot Design File", 32, HelpTopic::DesignFiles},
}};

} // namespace

const TPrintDataKindInfo& printDataKindInfo(TPrintDataKind kind) {
    // at() throws std::out_of_range for a value outside the table, and the enum's order must match
    // the rows.
    return Kinds.at(static_cast<std::size_t>(kind));
}

QString printDataFolder(TPrintDataKind kind) {
    const ProgramState& state = programState();
    switch (kind) {
    case TPrintDataKind::AddressLayout:
        return state.LayoutFolder;
    case TPrintDataKind::LabelSheet:
        return state.LabelFolder;
    case TPrintDataKind::BusinessCard:
        return state.CardFolder;
    case TPrintDataKind::Design:
        return state.DesignFolder;
    }
    // Reached only for a value outside the enum's four kinds, giving an empty folder.
    return {};
}

int thumbnailLengthOffset(TPrintDataKind kind) {
    const TPrintDataKindInfo& info = printDataKindInfo(kind);
    // The magic, a 4-byte format version, then the header. For example, an 18-byte magic with
    // HeaderSize 28 puts the length at offset 50.
    return static_cast<int>(info.Magic.size()) + 4 + info.HeaderSize;
}
