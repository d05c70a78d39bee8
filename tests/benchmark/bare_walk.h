#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

// The floors of the address-book benchmarks: what SQLite alone needs for the same work, through
// its C API on the same file, with the table layer's page cache and the same case-folding
// function, so that it takes the same indexes as the table layer does.
class BareWalk {
public:
    explicit BareWalk(const QString& tablePath);
    ~BareWalk();
    BareWalk(const BareWalk&) = delete;
    BareWalk& operator=(const BareWalk&) = delete;

    // Milliseconds to step through every record in the order of the address-book index (empty:
    // record-number order), reading the fields named (the rowid alone when none are). The
    // rowids met, in that order, are kept for readRecords.
    double walk(std::string_view indexName, bool ascending, const std::vector<std::string>& fields);
    // Milliseconds to read the named fields of the first `count` records of the last walk.
    double readRecords(int count, const std::vector<std::string>& fields);
    // Milliseconds of a walk as above that looks for the bytes in every field it reads, as a
    // word search that finds nothing does.
    double search(std::string_view indexName, bool ascending,
                  const std::vector<std::string>& fields, std::string_view bytes);

    // The fields the list's default columns show.
    static std::vector<std::string> shownFields();

private:
    // fields: those the statement reads after the rowid, in its order.
    double run(const std::string& sql, const std::vector<std::string>& fields,
               const std::vector<std::int64_t>* rowids, std::string_view searched = {});

    sqlite3* db_ = nullptr;
    std::vector<std::int64_t> rowids_;
    std::size_t bytesRead_ = 0; // what was read, so that no read is left out as unused
    std::size_t hits_ = 0;      // what a search found, for the same reason
};

// The ratio of a figure to its floor, as the benchmarks print it.
inline double ratioTo(double time, double floor) {
    return floor > 0 ? time / floor : 0;
}
