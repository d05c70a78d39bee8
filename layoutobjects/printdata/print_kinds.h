#pragma once

#include <cstdint>

// The kind of paper a print-data file is made for.
enum class TPaperKind : std::uint8_t {
    Postcard = 0,
    Envelope = 1,
    LabelSheet = 2,
    BusinessCard = 3
};

// What a layout prints: the recipient and the sender, only the recipient, or only the sender.
enum class TPrintTarget : std::uint8_t {
    RecipientAndSender = 0,
    RecipientOnly = 1,
    SenderOnly = 2
};

// The four kinds of print-data files: each has its own folder, extension and magic.
enum class TPrintDataKind : std::uint8_t {
    AddressLayout = 0,
    LabelSheet = 1,
    BusinessCard = 2,
    Design = 3
};
