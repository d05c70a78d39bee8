#pragma once

#include "base/ansi_string.h"
#include "base/exceptions.h"
#include "outside/include/halvico.h"
#include "phonesearch/dictionaries/dic_address_result.h"
#include "phonesearch/dictionaries/dictionary_library.h"

#include <QString>
#include <cstdint>

// An empty address text given to the free-text address parsing.
class EContinualAdrsSearchError : public Exception {
public:
    using Exception::Exception;
};

// Failures of Halvico.dll: loading, a missing entry, a result code the parse does not accept.
class EHalvicoErro : public EContinualAdrsSearchError {
public:
    using EContinualAdrsSearchError::EContinualAdrsSearchError;
};

// Turns an address written as free text into a structured address through Halvico.dll and, on
// request, refines it with the address master of Pernide.dll (names, kana and position).
class TContinualAdrsSearch {
public:
    // Loads Halvico.dll from libraryFolder (empty: the program's folder; Pernide.dll is loaded
    // from there too) and resolves HLVCAdrs; raises EHalvicoErro and leaves nothing loaded
    // when that fails.
    TContinualAdrsSearch(const QString& libraryFolder, const QString& dataFolder);
    // Drops this object's reference of the coordinate library, when it holds one.
    ~TContinualAdrsSearch();
    TContinualAdrsSearch(const TContinualAdrsSearch&) = delete;
    TContinualAdrsSearch& operator=(const TContinualAdrsSearch&) = delete;

    // 0 recognised; 1, 4 and 8 are no result. The text is parsed trimmed; an empty one raises
    // EContinualAdrsSearchError "検索住所が未入力です", another result code EHalvicoErro.
    std::int32_t Parse(const AnsiString& text);
    // The record of the last parse that answered 0, built on the first request and valid until
    // the next Parse or the end of the object. A refined record also answers a later request
    // without refinement; a refined request after a plain one rebuilds it once.
    const TParsedAddress& GetAddressRecord(bool refine);

    const AnsiString& AddressText() const { return text_; }
    const QString& libraryFolder() const { return library_.libraryFolder(); }
    const QString& dataFolder() const { return library_.dataFolder(); }

private:
    void buildRecord();
    void refineRecord();

    DictionaryLibrary library_;
    TAddressParseAnswer answer_{};
    TParsedAddress record_{};
    bool recordBuilt_ = false;
    bool recordRefined_ = false;
    AnsiString text_;
    bool coordinateLibraryHeld_ = false;
};
