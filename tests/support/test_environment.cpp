#include "tests/support/test_environment.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace {

std::string& rootFolder() {
    static std::string root;
    return root;
}

void removeRoot() {
    std::error_code ignored;
    std::filesystem::remove_all(rootFolder(), ignored);
}

void pointAt(const char* variable, const std::string& folder) {
    std::filesystem::create_directories(folder);
    setenv(variable, folder.c_str(), 1);
}

} // namespace

void isolateTestEnvironment() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelmot-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create the test folder");
    rootFolder() = pattern;
    std::atexit(removeRoot);
    pointAt("HOME", pattern + "/home");
    pointAt("XDG_CONFIG_HOME", pattern + "/home/.config");
    pointAt("XDG_DATA_HOME", pattern + "/home/.local/share");
    pointAt("XDG_CACHE_HOME", pattern + "/home/.cache");
    pointAt("XDG_CONFIG_DIRS", pattern + "/etc/xdg");
    pointAt("XDG_RUNTIME_DIR", pattern + "/run");
    std::filesystem::permissions(pattern + "/run", std::filesystem::perms::owner_all);
}

const std::string& testRootFolder() {
    return rootFolder();
}

std::string programFolder() {
    const char* folder = std::getenv("ZELMOT_BIN_DIR");
    if (!folder || !*folder)
        throw std::runtime_error("ZELMOT_BIN_DIR is not set; run the tests through ctest");
    return std::string(folder) + "/";
}
