#pragma once

#include "shell/narrowing/narrow_condition.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

struct ProgramState;

// What the inputs of the narrowing dialog hold for one condition.
struct TConditionInput {
    int Item = 0;
    QString Text;     // text items
    int Choice = 0;   // choice items: the entry of the item's list
    int FromYear = 0; // range items: years as numbers, months 1..12
    int FromMonth = 1;
    int ToYear = 0;
    int ToMonth = 12;
    int MatchIndex = 0; // the condition combo: 前方一致, あいまい, 後方一致
    bool Negate = false;
};

// How a pattern button ended; Message is the information to show, if any.
struct TPatternOutcome {
    bool Done = false;
    const char* Message = nullptr;
};

// The rules of the narrowing dialog: the working copy of the conditions and the patterns,
// how inputs become conditions and conditions become list rows.
class TAddressSearchRules {
public:
    static constexpr int FirstYear = 2016;
    static constexpr int LastYear = 1995;
    static constexpr int YearCount = FirstYear - LastYear + 1;
    static constexpr int PatternNameLength = 30;
    static constexpr const char* EmptyValueText = "＜空白＞";
    static constexpr std::array<const char*, 3> MatchCaptions = {"前方一致", "あいまい",
                                                                 "後方一致"};
    static constexpr const char* LimitNote = "※条件は１０件まで指定できます";
    static constexpr const char* ViewNameMissing = "表示したいパターン名を入力してください  ";
    static constexpr const char* PatternNotSaved = "指定したパターン名は保存されていません  ";
    static constexpr const char* SaveNameMissing = "保存するにはパターン名を入力してください  ";
    static constexpr const char* DeleteNameMissing = "削除したいパターン名を入力してください  ";
    static constexpr const char* DeletePatternQuestion =
        "選択しているパターンを削除します  \r\nよろしいですか？  ";
    static constexpr const char* PatternSaveFailed = "パターンが保存できませんでした  ";
    static constexpr const char* ConditionsSaveFailed = "絞り込み条件が保存できませんでした  ";

    TNarrowConditions Conditions;
    std::vector<TSearchPattern> Patterns;

    // The caption of an item; the keyword items show the user's keyword captions.
    static QString ItemCaption(int item, const ProgramState& state);
    static TNarrowCondition BuildCondition(const TConditionInput& input);
    // Whether the condition keeps the typed text as CP932 (the wide items keep it whole).
    static bool KeepsTextAsAnsi(const TConditionInput& input);
    static TConditionInput InputOf(const TNarrowCondition& condition);
    // Caption, value and condition columns of a list row.
    static QStringList RowTexts(const TNarrowCondition& condition, const ProgramState& state);
    static QString YearCaption(int index) { return QString("%1年").arg(FirstYear - index); }
    static int YearIndex(int year) { return FirstYear - year; }

    bool CanAdd() const { return Conditions.Items.size() < MaxNarrowConditions; }
    // The row of the new condition; -1 when an identical one exists (nothing changes) or the
    // list is full.
    int Add(const TNarrowCondition& condition);
    // False when an identical condition exists (nothing changes).
    bool Replace(int row, const TNarrowCondition& condition);
    // Removes the rows; the row to select afterwards (-1 when the list is empty).
    int Delete(QList<int> rows);

    // Pattern names are compared case-sensitively after trimming.
    int FindPattern(const QString& name) const;
    TPatternOutcome ViewPattern(const QString& name);
    // Overwrites or appends the pattern; Done when the list changed (the caller rewrites
    // Search.ptn).
    TPatternOutcome SavePattern(const QString& name);
    TPatternOutcome DeletePattern(const QString& name);
};
