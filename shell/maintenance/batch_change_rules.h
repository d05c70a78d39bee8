#pragma once

#include "base/ansi_string.h"
#include "base/colorref.h"
#include "base/date_time.h"
#include "common/app/help_context.h"

#include <QString>
#include <QVector>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class TableCursor;

// Which items a batch change writes, in the order the record editor is told them.
struct BatchChangeItems {
    bool Group = false;
    bool GetJisCode = false;
    bool PrivCorp = false;
    bool IgnoreName = false;
    bool PrintTarget = false;
    bool Sender = false;
    std::array<bool, 8> Keywords{};
    bool SymbolMark = false;
    bool SymbolColor = false;

    bool any() const;
    std::array<bool, 16> asArray() const;
};

// The values written; JisCode and KajoCode are the record's codes after the run's look-up.
struct BatchChangeTarget {
    std::int32_t Group = 0;
    bool PrivCorp = false;
    bool IgnoreName = false;
    std::int32_t PrintTarget = 0;
    std::int32_t Sender = 0;
    std::array<AnsiString, 8> Keywords;
    AnsiString SymbolMark;
    COLORREF SymbolColor = 0;
    AnsiString JisCode;
    AnsiString KajoCode;
};

// The municipality and town codes of an address, or nothing when it is not recognised.
struct MunicipalityCodes {
    AnsiString JisCode;
    AnsiString KajoCode;
};
using MunicipalityLookup = std::function<std::optional<MunicipalityCodes>(const AnsiString&)>;

// What a run did so far: the changed records in list order, the posts that failed and whether
// a record was missing (which stops the run).
struct BatchChangeOutcome {
    QVector<std::int32_t> Changed;
    int Failed = 0;
    bool MissingRecord = false;
};

class TBatchChangeRules {
public:
    static constexpr int KeywordMaxBytes = 100;
    static constexpr int SymbolMarkMaxBytes = 10;
    static constexpr COLORREF DefaultSymbolColor = 0x7FDF3F;
    static constexpr HelpTopic HelpContext = HelpTopic::BatchChange;

    // A keyword as it is stored: trimmed and cut to its field.
    static AnsiString KeywordValue(const AnsiString& typed);
    // The first keyword to be written that its field cannot hold whole; the change is refused
    // for it rather than storing it cut.
    static std::optional<int> FirstOverlongKeyword(const BatchChangeItems& items,
                                                   const std::array<QString, 8>& typed);
    // "%2.d： %s": the number right-aligned in two places, a full-width colon and a blank.
    static QString GroupItem(int group, const QString& name);

    // Writes the checked items into each record of `recNos` (list order) through `cursor`, in
    // the primary order. A record is posted only when one of its values changes, with
    // UpdDateTime := now; a failed post is cancelled and counted. A missing record stops the
    // run. `outcome` holds what was done even when the run ends by an exception (the pending
    // edit is discarded first); `onChanged` runs after each changed record with the target as
    // written for it.
    static void Run(TableCursor& cursor, const QVector<std::int32_t>& recNos,
                    const BatchChangeItems& items, BatchChangeTarget target,
                    const MunicipalityLookup& lookup, TDateTime now, BatchChangeOutcome& outcome,
                    const std::function<void(std::int32_t, const BatchChangeTarget&)>& onChanged);

    static constexpr const char* StartQuestion =
        "一覧で選択したデータを、設定した内容で変更します  \r\nよろしいですか？  ";
    static constexpr const char* ReadFailedMessage = "アドレス帳が読み出せませんでした  ";
    // Failed posts are counted and reported, never dropped in silence.
    static QString FailedPostsMessage(int count);
};
