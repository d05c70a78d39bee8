#pragma once

#include <functional>
#include <string>

// Points HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME, XDG_RUNTIME_DIR and
// XDG_CONFIG_DIRS at folders below a fresh temporary folder, which is removed at exit, and
// gives every test suite and every test a fresh folder of its own below it (the variables
// follow), so tests that run one after another in one process never see each other's files.
// Call after testing::InitGoogleTest.
void isolateTestEnvironment();

// The folder of the running test (during a suite's set-up: of the suite), without a trailing
// separator. It is removed when the test (suite) ends.
const std::string& testRootFolder();

// Runs `reset` before every test, after its folder is in place: program-wide state goes back
// to what a fresh process has.
void addPerTestReset(std::function<void()> reset);

// The build's program folder (bin/, where the program, its libraries and their Dic/ data lie),
// ending with "/"; taken from ZELMOT_BIN_DIR, which ctest sets and the build compiles in.
std::string programFolder();
