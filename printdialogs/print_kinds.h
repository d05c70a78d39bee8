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
