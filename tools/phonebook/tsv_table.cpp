/*
 * Reads a tab-separated file fully at construction, keeping the header as column names, each row's
 * fields and its source line number; field and cp932Field then look columns up by name on every
 * call.
 */
#include "tools/phonebook/tsv_table.h"

#include "base/cp932_codec.h"
#include "base/tab_separated.h"

#include <QString>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace phonebook {

TsvTable::TsvTable(const std::filesystem::path& path) : fileName_(path.filename().string()) {
    std::ifstream file(path);
    if (!file)
        throw std::runtime_error(path.string() + ": cannot be read");
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        // Drops a trailing carriage return so CRLF files split like LF ones.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;
        std::vector<std::string> fields = splitTabSeparated(line);
        // The first non-comment, non-empty line becomes the header and is never stored as a row.
        if (columns_.empty()) {
            columns_ = std::move(fields);
            continue;
        }
        if (fields.size() != columns_.size())
            throw std::runtime_error(fileName_ + ":" + std::to_string(number) + ": " +
                                     std::to_string(fields.size()) + " fields, expected " +
                                     std::to_string(columns_.size()));
        rows_.push_back(std::move(fields));
        lines_.push_back(number);
    }
}

const std::string& TsvTable::field(std::size_t row, const std::string& column) const {
    const auto found = std::find(columns_.begin(), columns_.end(), column);
    if (found == columns_.end())
        throw std::runtime_error(fileName_ + ": no column " + column);
    // row is not range-checked, so callers must keep it below rowCount().
    return rows_[row][static_cast<std::size_t>(found - columns_.begin())];
}

std::string TsvTable::cp932Field(std::size_t row, const std::string& column) const {
    const std::string& utf8 = field(row, column);
    const AnsiString ansi = ansiFromUtf8(utf8);
    // Converting back and comparing with the UTF-8 text catches characters lost or replaced by the
    // CP932 conversion.
    if (toWide(ansi) != QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())))
        throw std::runtime_error(where(row) + ": " + column +
                                 " holds a character that code page 932 cannot hold");
    return ansi.bytes();
}

std::string TsvTable::where(std::size_t row) const {
    return fileName_ + ":" + std::to_string(lines_[row]);
}

} // namespace phonebook
