#pragma once

#include "base/fixed_text.h"

#include <array>
#include <cstdint>

// One row of Sender.DB, a sender that the print editors print as the sender block, in the
// order of the table's fields and with its widths. Every text is held in its stored form: the
// name and joint names in the wide-text form, the numbers and the postal code as bare digits.
struct TSenderRecord {
    std::int32_t RecNo = 0;             // given by the sender editor, never reused
    ShortText<30> Title;                // registration name shown in sender lists
    ShortText<75> Name;                 // wide-text form
    ShortText<11> Tel;                  // digits
    ShortText<11> Fax;                  // digits
    ShortText<7> Pos;                   // digits
    ShortText<8> Tdfkn;                 // prefecture
    ShortText<32> Adrs1;                // city
    ShortText<100> Adrs2;               // town and block
    ShortText<116> Adrs3;               // building and rest
    std::int32_t SelectInfo = 0;        // 0 nothing extra, 1 the joint names, 2 the company
    std::array<ShortText<55>, 5> Joint; // wide-text form
    std::array<ShortText<20>, 5> Note;  // remark printed with joint name n
    bool NamePrint = false;             // the own name takes part with the joint names
    std::array<bool, 5> JointPrints{};  // joint name n is printed
    ShortText<100> Corp;
    ShortText<100> Dptmnt;
    ShortText<50> Post;
    std::array<ShortText<10>, 4> Head;      // caption of contact item n
    std::array<ShortText<128>, 4> Addition; // value of contact item n
    std::array<bool, 4> AdditionPrints{};   // contact item n is printed (at most two)

    friend bool operator==(const TSenderRecord&, const TSenderRecord&) = default;
};
