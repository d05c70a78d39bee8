#pragma once

#include "base/fixed_text.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// Lines of a memo field, in CP932 as the table stores them.
using AnsiStringList = std::vector<AnsiString>;

// The in-memory copy of one address-book entry (one row of Adrs.DB), in the order of the table's
// fields. Texts keep the capacities the windows work with, which for a few fields differ from
// the table's widths (the numbers are held hyphenated; the company name is shorter). The
// record owns its two memo lists, which are absent while the memo is empty; ClearAddressRecord
// resets the whole record.
struct TAddressRecord {
    std::int32_t RecNo = 0;
    std::int32_t Group = 0; // 0 none, 1..10 a group of the book
    ShortText<20> CustomCode;
    ShortText<13> Tel;
    std::int32_t TelDiv = 0; // 3 marks the main (representative) number
    ShortText<13> Fax;
    ShortText<8> PubDate; // year and month first listed, YYYYMM
    ShortText<13> Portable1;
    ShortText<13> Portable2;
    ShortText<7> Pos;
    ShortText<8> Tdfkn;
    ShortText<32> Adrs1;
    ShortText<100> Adrs2;
    ShortText<116> Adrs3;
    ShortText<100> AdrsKana;
    ShortText<5> JisCode;
    ShortText<6> KajoCode;
    std::int32_t Latitude = 0;
    std::int32_t Longitude = 0;
    bool PrivCorp = false;
    ShortText<34> MyNumber; // encrypted, as stored
    ShortText<112> CorpKanji;
    ShortText<80> CorpKana;
    ShortText<100> Dptmnt;
    ShortText<50> Post;
    ShortText<15> EmployeeNo;
    ShortText<75> NameKanji;
    ShortText<25> NameKana;
    ShortText<10> Honor;
    bool IgnoreName = false;
    ShortText<128> URL;
    ShortText<64> EMail1;
    ShortText<64> EMail2;
    std::array<ShortText<55>, 5> Joint;
    std::array<ShortText<10>, 5> JointHonor;
    std::array<ShortText<34>, 5> JointMyNumber; // encrypted, as stored
    std::int32_t JointOwner = 0;
    bool JointPrint = false;
    std::array<bool, 5> JointPrints{};
    std::int32_t PrintTarget = 0;
    std::int32_t Sender = 0; // record number in Sender.DB
    std::array<ShortText<100>, 8> Keyword;
    std::array<ShortText<130>, 10> ProtectMemo; // encrypted, as stored
    ZeroTerminatedText<1000> ProtectNote;
    ShortText<10> SymbolMark;
    std::int32_t SymbolColor = 0;
    double AddDateTime = 0;
    double UpdDateTime = 0;
    std::int32_t CodeMain = 0;
    std::int32_t CodeSub = 0;
    std::int32_t CodeGenre = 0;
    std::optional<AnsiStringList> Note;
    std::optional<AnsiStringList> ExtLink;

    friend bool operator==(const TAddressRecord&, const TAddressRecord&) = default;
};
