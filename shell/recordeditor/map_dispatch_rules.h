#pragma once

#include <QString>
#include <cstdint>
#include <utility>

// What the record editor's map and route buttons decide before and after the outside program
// runs.
class TMapDispatchRules {
public:
    static const QString TakePositionQuestion;
    static const QString PhoneNeededMessage;

    // The message when map program `MapProgram` (0..10) is not installed or cannot be called.
    static QString MissingProgramMessage(int MapProgram);
    // A shown address-book record takes a map position only from these, after a question.
    static bool AsksBeforeTaking(int MapProgram);
    // The start point of 駅すぱあと from a position in milliseconds of arc: each value in
    // 1/256 second of arc, (0, 0) unless both are set.
    static std::pair<std::int64_t, std::int64_t> ExpertStartPoint(std::int32_t Latitude,
                                                                  std::int32_t Longitude);
};
