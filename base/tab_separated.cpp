/*
 * Splits one line at every tab into its fields.
 */
#include "base/tab_separated.h"

#include <sstream>

std::vector<std::string> splitTabSeparated(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream stream(line);
    std::string field;
    while (std::getline(stream, field, '\t'))
        fields.push_back(field);
    // getline yields nothing after a final tab, so "a\t" needs its empty field added.
    if (!line.empty() && line.back() == '\t')
        fields.emplace_back();
    return fields;
}
