/*
 * Reads and writes a dialog's last page through a fresh IniFile on each call.
 */
#include "common/controls/page_memory.h"

#include "platform/ini_file.h"

PageMemory::PageMemory(QString iniFileName, std::string section, std::string key)
    : iniFileName_(std::move(iniFileName)), section_(std::move(section)), key_(std::move(key)) {}

int PageMemory::load(int pageCount) const {
    const int page = IniFile(iniFileName_).ReadInteger(section_, key_, 0);
    // With 3 pages, a stored 5 or -1 opens page 0.
    return page >= 0 && page < pageCount ? page : 0;
}

void PageMemory::store(int page) const {
    IniFile(iniFileName_).WriteInteger(section_, key_, page);
}
