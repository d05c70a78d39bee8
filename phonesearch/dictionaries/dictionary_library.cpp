/*
 * Holds one loaded dictionary library for a wrapper class. The constructor sets both folders,
 * encodes the data folder once for the library's calls and loads the binding; the destructor
 * releases it. Failed calls become messages that name the entry by its index in the resolution
 * order.
 */
#include "phonesearch/dictionaries/dictionary_library.h"

#include "common/app/folder_helpers.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <cstring>

QString dictionaryFolder(const QString& folder) {
    // An empty folder becomes the application's directory. Either way the result ends in a slash,
    // so file names can be appended directly.
    return withTrailingSlash(folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder);
}

// binding_ is declared before entryNames_, so it is built from entryNames before the move into
// entryNames_ empties the parameter.
DictionaryLibrary::DictionaryLibrary(const QString& fileName, std::vector<std::string> entryNames,
                                     const QString& libraryFolder, const QString& dataFolder,
                                     const LibraryBinding::FailureHandler& onFailure)
    : binding_(fileName, entryNames, LibraryBinding::Retry::WhileNotLoaded),
      entryNames_(std::move(entryNames)), libraryFolder_(dictionaryFolder(libraryFolder)),
      dataFolder_(dictionaryFolder(dataFolder)), dataFolderPath_(QFile::encodeName(dataFolder_)) {
    // A failed load throws from the handler; the binding, a member, then goes with this
    // half-built object and takes whatever it loaded with it.
    binding_.load(libraryFolder_, onFailure);
}

DictionaryLibrary::~DictionaryLibrary() {
    binding_.release();
}

QString DictionaryLibrary::callErrorMessage(std::size_t index, std::int32_t code) const {
    return QStringLiteral("%1 (%2) Call Error\r\nRC = %3")
        .arg(QString::fromStdString(entryNames_.at(index)), binding_.fileName())
        .arg(code);
}

bool DictionaryLibrary::isAccepted(std::int32_t code,
                                   std::initializer_list<std::int32_t> accepted) {
    return std::find(accepted.begin(), accepted.end(), code) != accepted.end();
}

AnsiString recordFieldText(const char* field, std::size_t size) {
    // strnlen stops at the field's size, so a field filled to its last byte without a NUL is still
    // read within its bounds.
    return AnsiString::fromBytes(field, strnlen(field, size)).trimmed();
}
