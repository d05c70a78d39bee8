#pragma once

#include "base/date_time.h"
#include "common/app/help_context.h"

#include <QString>
#include <QVector>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class IniFile;
class TableCursor;

// The choices of a copy run, as [ADRS COPY] stores them.
struct AddressCopySettings {
    int DataSelect = 0; // 0 selected rows, 1 range of positions, 2 all rows
    int BeginPos = 0;
    int EndPos = 0;
    std::array<bool, 4> Numbers{}; // Tel, Fax, Portable1, Portable2
    int BothType = 0;              // 0 all ticked numbers match, 1 any one
    int SameNumCheck = 0;          // 0 add anyway, 1 do not add
    int SameCustomCheck = 1;       // 0 overwrite, 1 do not copy
    bool SameAddDateTime = true;
    bool SameUpdDateTime = true;

    int TargetNumberCount() const;
};

// The range of row positions (from 1) the range boxes allow and hold.
struct CopyRange {
    int BeginMin = 0, BeginMax = 0, BeginPos = 0;
    int EndMin = 0, EndMax = 0, EndPos = 0;
};

struct AddressCopyCounts {
    int Added = 0;
    int Overwritten = 0;
    int Skipped = 0;
    int Failed = 0; // ours: posts that failed
    bool LimitReached = false;
    // Ours: why the store stopped the run (a full disc...), in the user's words; empty when it
    // ran to its end.
    QString StopCause;
};

class TAddressCopyRules {
public:
    static constexpr std::int64_t MaxRecords = 100000;
    static constexpr HelpTopic HelpContext = HelpTopic::AddressCopy;

    static AddressCopySettings LoadSettings(const IniFile& ini);
    static void SaveSettings(IniFile& ini, const AddressCopySettings& settings);

    // The range for `rowCount` rows with the stored positions corrected.
    static CopyRange InitialRange(int rowCount, int storedBegin, int storedEnd);
    // The range when the list's row count changed (positions back to the whole list).
    static CopyRange ResetRange(int rowCount);
    // A start or end moved: the other follows so that the start stays at or below the end.
    static void ApplyBegin(CopyRange& range);
    static void ApplyEnd(CopyRange& range);
    // A range box's text as a position within [minimum, maximum], or nothing.
    static std::optional<int> RangeText(const QString& text, int minimum, int maximum);
    // Up/Down ±1, Page Up/Down ±10, within the bounds.
    static int SteppedPosition(int position, int step, int minimum, int maximum);

    static int TargetCount(int dataSelect, const CopyRange& range, int selCount, int rowCount);

    // Copies the records `recNos` (list order) of `source` into `destination`; `destCount` is
    // the destination's record count. `now` is asked once per record; `limitReached` tells the
    // user before the run stops; `step` advances the progress.
    static AddressCopyCounts Run(TableCursor& source, TableCursor& destination,
                                 const QVector<std::int32_t>& recNos,
                                 const AddressCopySettings& settings, std::int64_t destCount,
                                 const std::function<TDateTime()>& now,
                                 const std::function<void()>& limitReached,
                                 const std::function<void()>& step);

    static QString CompletionMessage(int targetCount, const AddressCopyCounts& counts);
    // Ours: a run the store stopped, with what the destination keeps and why.
    static QString StoppedMessage(int targetCount, const AddressCopyCounts& counts);

    static constexpr const char* NoBookMessage = "コピー先のアドレス帳を選択してください  ";
    static constexpr const char* StartQuestion =
        "アドレス帳のデータを、指定した他のアドレス帳にコピーします  \r\nよろしいですか？  ";
    static constexpr const char* OverwriteQuestion =
        "コピー先のアドレス帳に、同じ顧客コードのデータが見つかった場合に  \r\n"
        "そのデータを上書きしてしまう設定ですが、よろしいですか？  ";
    static constexpr const char* LimitMessage =
        "最大登録件数10万件に達しました  \r\nこれ以上登録できません  ";
};
