#pragma once

#include "exchange/maintenance/maintenance_steps.h"

#include <QString>
#include <cstdint>
#include <functional>

struct ProgramState;
class Table;
class TableCursor;

// What the area-code conversion does, without widgets: a safety copy of the open book's table
// and the sender table into backup.kyk/, then every telephone number of both brought to the
// current numbering (ConvertKykbnNumber, then ConvertKykbn0720), with the sender's contact lines
// that give its old telephone or fax number.
class TConvertKykbnRules {
public:
    explicit TConvertKykbnRules(const ProgramState& state) : state_(state) {}

    bool MakeSafetyCopy();
    // The records of the open book plus those of the sender table (when it can be opened).
    static std::int64_t Total(Table& book);
    // Each answers the number of records changed; step follows every record walked.
    static std::int64_t ConvertBookNumbers(Table& book, const std::function<void()>& step);
    // The sender table is opened for the run and released afterwards; 0 when it cannot be.
    static std::int64_t ConvertSenderNumbers(const std::function<void()>& step);

    static QString CompletionText(std::int64_t total, std::int64_t converted);

    static constexpr const char* QuestionText =
        "アドレス帳に登録してあるデータの局番変換を行います  \r\nよろしいですか？  ";

private:
    const ProgramState& state_;
};
