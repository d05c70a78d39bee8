#include "tests/support/test_environment.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct TestFolders {
    std::string process; // removed at exit
    std::string current; // the running test's or suite's
    std::string runtime;
    int entered = 0;
    std::vector<std::function<void()>> resets;
};

TestFolders& folders() {
    static TestFolders state;
    return state;
}

void removeQuietly(const std::string& folder) {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

void pointAt(const char* variable, const std::string& folder) {
    fs::create_directories(folder);
    setenv(variable, folder.c_str(), 1);
}

// Makes `folder` fresh and the home of everything the program reads and writes.
void enterFolder(const std::string& folder) {
    removeQuietly(folder);
    folders().current = folder;
    pointAt("HOME", folder + "/home");
    pointAt("XDG_CONFIG_HOME", folder + "/home/.config");
    pointAt("XDG_DATA_HOME", folder + "/home/.local/share");
    pointAt("XDG_CACHE_HOME", folder + "/home/.cache");
    pointAt("XDG_CONFIG_DIRS", folder + "/etc/xdg");
    // Local sockets live in the runtime folder, and their paths may not be long: it gets a
    // short name of its own beside the test folders.
    removeQuietly(folders().runtime);
    folders().runtime = folders().process + "/r" + std::to_string(++folders().entered);
    pointAt("XDG_RUNTIME_DIR", folders().runtime);
    fs::permissions(folders().runtime, fs::perms::owner_all);
}

// A file name of a suite or test name ("Cases/Table.Row/3" of parameterised tests).
std::string folderName(const char* name) {
    std::string text(name);
    for (char& c : text) {
        if (c == '/')
            c = '_';
    }
    return text;
}

class FolderPerTest : public testing::EmptyTestEventListener {
public:
    void OnTestSuiteStart(const testing::TestSuite& suite) override {
        suiteFolder_ = folders().process + "/" + folderName(suite.name());
        enterFolder(suiteFolder_);
    }
    void OnTestStart(const testing::TestInfo& test) override {
        enterFolder(suiteFolder_ + "/" + folderName(test.name()));
        for (const std::function<void()>& reset : folders().resets)
            reset();
    }
    void OnTestEnd(const testing::TestInfo&) override {
        removeQuietly(folders().current);
        enterFolder(suiteFolder_ + "/between-tests");
    }
    void OnTestSuiteEnd(const testing::TestSuite&) override {
        removeQuietly(suiteFolder_);
        enterFolder(folders().process + "/between-suites");
    }

private:
    std::string suiteFolder_;
};

} // namespace

void isolateTestEnvironment() {
    std::string pattern = (fs::temp_directory_path() / "zelmot-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create the test folder");
    folders().process = pattern;
    std::atexit([] { removeQuietly(folders().process); });
    enterFolder(pattern + "/process");
    // Run directly, outside ctest, a test program still finds the build's program folder.
    setenv("ZELMOT_BIN_DIR", ZELMOT_DEFAULT_BIN_DIR, 0);
    testing::UnitTest::GetInstance()->listeners().Append(new FolderPerTest);
}

const std::string& testRootFolder() {
    return folders().current;
}

void addPerTestReset(std::function<void()> reset) {
    folders().resets.push_back(std::move(reset));
}

std::string programFolder() {
    const char* folder = std::getenv("ZELMOT_BIN_DIR");
    if (!folder || !*folder)
        throw std::runtime_error("ZELMOT_BIN_DIR is not set");
    return std::string(folder) + "/";
}
