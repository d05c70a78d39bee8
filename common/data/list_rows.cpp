/*
 * Keeps the list's record numbers, possibly only a head of them plus a walk that yields the whole
 * index. At, Through, All and Find call collectRest once they need rows past the head. collectRest
 * merges the walk into the held rows and pads them to the announced count.
 */
#include "common/data/list_rows.h"

#include <algorithm>
#include <unordered_set>

TListRows::TListRows(QVector<std::int32_t> Rows)
    : rows_(std::move(Rows)), count_(static_cast<int>(rows_.size())) {}

TListRows::TListRows(QVector<std::int32_t> First, int Count, TWalk Walk)
    : rows_(std::move(First)), count_(std::max(Count, 0)), rest_(std::move(Walk)) {
    // When the first rows already reach Count there is nothing to defer: extra rows are cut and
    // the walk is dropped, so RestPending is false.
    if (rows_.size() >= count_) {
        rows_.resize(count_);
        rest_ = nullptr;
    }
}

std::int32_t TListRows::At(int Row) const {
    if (Row < 0 || Row >= count_)
        return -1;
    if (Row >= rows_.size())
        collectRest();
    // Rows can still be short after collectRest when the walk yielded nothing (table closed), so
    // the bound is checked again.
    return Row < rows_.size() ? rows_[Row] : -1;
}

const QVector<std::int32_t>& TListRows::Through(int Row) const {
    if (Row >= rows_.size())
        collectRest();
    return rows_;
}

const QVector<std::int32_t>& TListRows::All() const {
    collectRest();
    return rows_;
}

int TListRows::Find(std::int32_t RecNo) const {
    if (RecNo < 0)
        return -1;
    auto found = std::find(rows_.cbegin(), rows_.cend(), RecNo);
    if (found == rows_.cend() && rest_) {
        const qsizetype held = rows_.size();
        collectRest();
        // Only the newly appended part is searched: the held rows were searched above, and
        // appendWalked keeps them in place.
        found = std::find(rows_.cbegin() + held, rows_.cend(), RecNo);
    }
    return found == rows_.cend() ? -1 : static_cast<int>(found - rows_.cbegin());
}

// Whatever the walk brings, or fails to bring, the rows end up as many as were announced: a
// view has laid them out already. A failed walk is reported once.
void TListRows::collectRest() const {
    if (!rest_)
        return;
    std::optional<std::vector<std::int64_t>> walked;
    try {
        walked = rest_();
    } catch (...) {
        rest_ = nullptr;
        rows_.resize(count_, -1);
        throw;
    }
    if (!walked)
        return;
    rest_ = nullptr;
    appendWalked(*walked);
    rows_.resize(count_, -1);
}

void TListRows::appendWalked(const std::vector<std::int64_t>& walked) const {
    const auto held = static_cast<std::size_t>(rows_.size());
    rows_.reserve(count_);
    const auto take = [this](std::int64_t recNo) { rows_ << static_cast<std::int32_t>(recNo); };
    // Fast path: when the walk starts with exactly the held rows (say 1024 held and its first 1024
    // equal), only its tail is appended. Otherwise every walked record not already held is
    // appended in walk order.
    if (walked.size() >= held && std::equal(rows_.cbegin(), rows_.cend(), walked.cbegin())) {
        std::for_each(walked.cbegin() + static_cast<std::ptrdiff_t>(held), walked.cend(), take);
        return;
    }
    const std::unordered_set<std::int32_t> taken(rows_.cbegin(), rows_.cend());
    for (const std::int64_t recNo : walked)
        if (!taken.count(static_cast<std::int32_t>(recNo)))
            take(recNo);
}
