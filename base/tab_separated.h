#pragma once

#include <string>
#include <vector>

// The fields of one line of tab-separated text; a line ending in a tab has an empty last field.
std::vector<std::string> splitTabSeparated(const std::string& line);
