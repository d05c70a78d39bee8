#pragma once

#include "common/bindings/hyphen_library.h"
#include "tests/support/test_environment.h"

#include <QString>
#include <cstdint>

// A reference on the hyphenation library of the build's program folder, with its dictionary
// folder, for a test's scope: released however the test ends, so the next test of the process
// finds the numbers unhyphenated, as a fresh process does.
//     const ProgramHyphenLibrary hyphens;
//     ASSERT_EQ(hyphens.result(), HyphenLoadResult::Loaded);
class ProgramHyphenLibrary {
public:
    ProgramHyphenLibrary() {
        const QString folder = QString::fromStdString(programFolder());
        result_ = LoadHyphenLibrary(folder, folder + "Dic/");
    }
    ~ProgramHyphenLibrary() { FreeHyphenLibrary(); }
    ProgramHyphenLibrary(const ProgramHyphenLibrary&) = delete;
    ProgramHyphenLibrary& operator=(const ProgramHyphenLibrary&) = delete;

    std::uint8_t result() const { return result_; }

private:
    std::uint8_t result_ = HyphenLoadResult::Loaded;
};
