#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace phonebook {

// A UTF-8 TSV file: lines beginning with "#" are comments, the first other line names the
// columns, every further non-empty line is a row with exactly that many fields.
class TsvTable {
public:
    explicit TsvTable(const std::filesystem::path& path);

    std::size_t rowCount() const { return rows_.size(); }
    // The field of the named column; throws when the file has no such column.
    const std::string& field(std::size_t row, const std::string& column) const;
    // The field as CP932; a character that code page 932 cannot hold is an error.
    std::string cp932Field(std::size_t row, const std::string& column) const;
    // "file:line: message", for errors about one row.
    std::string where(std::size_t row) const;

private:
    std::string fileName_;
    std::vector<std::string> columns_;
    std::vector<std::vector<std::string>> rows_;
    std::vector<int> lines_;
};

} // namespace phonebook
