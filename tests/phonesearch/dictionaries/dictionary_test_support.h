#pragma once

// What the tests of the dictionary look-ups share: the program's folders, texts of record
// fields, the probes of the stand-ins and dictionary folders of a test's own.

#include "base/ansi_string.h"
#include "base/cp932_codec.h"
#include "phonesearch/dictionaries/dictionary_library.h"
#include "tests/support/test_environment.h"

#include <QString>
#include <cstdint>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

inline QString programDir() {
    return QString::fromStdString(programFolder());
}

inline QString dictionaryDir() {
    return programDir() + "Dic/";
}

template <std::size_t N> QString text(const char (&field)[N]) {
    return toWide(recordFieldText(field, N));
}

inline AnsiString ansi(const char* utf8) {
    return ansiFromUtf8(utf8);
}

// The message of the exception of class Error that call raised, or a null text.
template <typename Error, typename Call> QString messageOf(Call call) {
    try {
        call();
    } catch (const Error& error) {
        return error.message();
    }
    return {};
}

// What the stand-in of a library records, reached by name in the loaded library.
class StandInProbe {
public:
    StandInProbe(const std::string& library, const std::string& prefix)
        : handle_(dlopen((programFolder() + library).c_str(), RTLD_NOW | RTLD_NOLOAD)),
          prefix_(prefix) {}
    ~StandInProbe() {
        if (handle_)
            dlclose(handle_);
    }
    StandInProbe(const StandInProbe&) = delete;
    StandInProbe& operator=(const StandInProbe&) = delete;

    std::int32_t calls() const { return entry<std::int32_t (*)()>("StandInCalls")(); }
    std::int32_t openHandles() const { return entry<std::int32_t (*)()>("StandInOpenHandles")(); }
    std::string lastInput() const { return entry<const char* (*)()>("StandInLastInput")(); }

private:
    template <typename F> F entry(const std::string& name) const {
        const auto f = reinterpret_cast<F>(dlsym(handle_, (prefix_ + name).c_str()));
        EXPECT_NE(f, nullptr) << name;
        return f;
    }
    void* handle_;
    std::string prefix_;
};

// A folder of the test's own (ending with "/") below its root, created.
inline std::string testSubfolder(const std::string& name) {
    const std::string folder = testRootFolder() + "/" + name + "/";
    std::filesystem::create_directories(folder);
    return folder;
}

// A dictionary folder of the test's own with a copy of the program's dictionary file and an
// inject.tsv of the answers given (lines "<entry>\t<code>").
inline QString dictionaryCopy(const std::string& fileName, const std::string& injections = {}) {
    const std::string folder = testSubfolder("Dic");
    std::filesystem::copy_file(programFolder() + "Dic/" + fileName, folder + fileName,
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(folder + "inject.tsv", std::ios::trunc) << injections;
    return QString::fromStdString(folder);
}

// A dictionary folder of the test's own whose postal dictionary holds only lines.
inline QString postalFixture(const std::string& lines, const std::string& injections = {}) {
    const std::string folder = testSubfolder("Fixture");
    std::ofstream(folder + "Postal.dic", std::ios::trunc) << lines;
    std::ofstream(folder + "inject.tsv", std::ios::trunc) << injections;
    return QString::fromStdString(folder);
}

// A library folder of the test's own holding fileName made from the program folder's library
// source (another library under the name gives a library whose entries are all missing), or
// nothing for an empty source.
inline QString libraryFolderWith(const std::string& fileName, const std::string& source) {
    const std::string folder = testSubfolder("Lib");
    if (!source.empty())
        std::filesystem::copy_file(programFolder() + source, folder + fileName,
                                   std::filesystem::copy_options::overwrite_existing);
    return QString::fromStdString(folder);
}
