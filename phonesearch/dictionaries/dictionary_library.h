#pragma once

#include "base/ansi_string.h"
#include "common/bindings/library_binding.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// The one loaded library a wrapper class over the maker's dictionary libraries owns
// (TKanaAdrsSearch, TContinualAdrsSearch, TKykbnSearch, TPosSearch, TAdrsSearch). Construction
// loads the library by full path from the library folder and resolves every entry in the
// given order; a failure reaches the wrapper's failure handler, which throws its library-level
// exception with libraryFailureMessage, and leaves nothing loaded. Each instance keeps its own
// entry addresses; the system loader maps a library once however many instances hold it.
class DictionaryLibrary {
public:
    // libraryFolder and dataFolder: an empty text stands for the program's own folder; both
    // are kept with a trailing "/". onFailure must throw.
    DictionaryLibrary(const QString& fileName, std::vector<std::string> entryNames,
                      const QString& libraryFolder, const QString& dataFolder,
                      const LibraryBinding::FailureHandler& onFailure);
    ~DictionaryLibrary();
    DictionaryLibrary(const DictionaryLibrary&) = delete;
    DictionaryLibrary& operator=(const DictionaryLibrary&) = delete;

    const QString& libraryFolder() const { return libraryFolder_; }
    const QString& dataFolder() const { return dataFolder_; }
    // The data folder as the library takes it: a NUL-terminated path in the system's file
    // name encoding.
    const char* dataFolderPath() const { return dataFolderPath_.constData(); }

    // The entry at index of the resolution order.
    template <typename Function> Function function(std::size_t index) const {
        return binding_.function<Function>(index);
    }

    // "MORVANETdfkn (Morvane.dll) Call Error", CR LF, "RC = " and the code.
    QString callErrorMessage(std::size_t index, std::int32_t code) const;
    // Whether code is one of those the call accepts.
    static bool isAccepted(std::int32_t code, std::initializer_list<std::int32_t> accepted);

private:
    LibraryBinding binding_;
    std::vector<std::string> entryNames_;
    QString libraryFolder_;
    QString dataFolder_;
    QByteArray dataFolderPath_;
};

// The folder a wrapper keeps: the program's own folder for an empty text, with a trailing "/".
QString dictionaryFolder(const QString& folder);

// The text of a fixed record field as the readers take it: up to its first NUL, without
// leading and trailing blanks.
AnsiString recordFieldText(const char* field, std::size_t size);
template <std::size_t N> AnsiString recordFieldText(const char (&field)[N]) {
    return recordFieldText(field, N);
}

// An item of a wrapper's list. An empty list raises Error with the list's own text, an index
// outside a non-empty one Error with ours.
template <typename Error, typename Item>
const Item& dictionaryItem(const std::vector<Item>& list, int index, const char* emptyText) {
    if (list.empty())
        throw Error(QString::fromUtf8(emptyText));
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        throw Error(QStringLiteral("検索結果の項目番号が範囲外です"));
    return list[static_cast<std::size_t>(index)];
}
