#pragma once

#include <QString>
#include <string>

// The page a multi-page dialog showed last, kept under one key of a settings file. A missing
// file or key, or a stored page that the dialog does not have, opens the first page.
class PageMemory {
public:
    PageMemory(QString iniFileName, std::string section, std::string key);

    // The page to open, 0 to pageCount - 1.
    int load(int pageCount) const;
    // Written to the file at once.
    void store(int page) const;

private:
    QString iniFileName_;
    std::string section_;
    std::string key_;
};
