#pragma once

#include "base/fixed_text.h"
#include "phonesearch/searchwindow/chosen_unit.h"

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

// The conditions of one past search, count or export.
struct TSearchHistoryEntry {
    ShortText<34> Name;
    std::int32_t MatchMode = 0;
    std::int32_t Category = 0;
    std::int32_t DivisionMask = 0;
    std::int32_t LegalForm = 0;
    ShortText<8> PubFrom;
    ShortText<8> PubTo;
    std::int32_t PageSize = 20;
    std::int32_t UnitLevel = 0; // the first unit's level
    std::int32_t Region = 0;    // 1-7, 0 when none
    ChosenUnits Units;

    // Whether the two stand for the same conditions: texts and codes ignoring ASCII letter case.
    bool sameConditions(const TSearchHistoryEntry& other) const;
};

// The search window's history of conditions, kept in NmAd.shc: the current entry (the
// conditions used last, applied when the window shows) and the most-recently-used list whose
// names the name combo box offers. The file is outside input: every length is bounded by its
// field, counts never reserve memory, and a damaged file yields the entries read before the
// damage.
class TConditionHistory {
public:
    static constexpr const char* FileName = "NmAd.shc";

    // Reads the file (a missing or damaged one gives what could be read, or the default current
    // entry). At most historyCount entries, but always the first; an entry whose region is not
    // in use keeps its options without region and units.
    void Load(const QString& path, int historyCount);
    // Rewrites the file; false when it could not be written (memory stays as it is).
    bool Save(const QString& path) const;
    // The file's bytes as Save writes them.
    std::string Serialise() const;

    // Records the conditions of a finished job as the current entry and, with a history count of
    // at least 1, at the front of the list (an equal entry moves there; the list keeps at most
    // historyCount entries).
    void Add(const TSearchHistoryEntry& entry, int historyCount);
    // Index of the entry equal to the current one, -1 when none.
    int Find() const;
    void Delete(int index);
    // Drops entries from the end until at most historyCount remain.
    void ApplyCount(int historyCount);

    const TSearchHistoryEntry& Current() const { return current_; }
    const std::vector<TSearchHistoryEntry>& Entries() const { return entries_; }

private:
    TSearchHistoryEntry current_;
    std::vector<TSearchHistoryEntry> entries_;
};
