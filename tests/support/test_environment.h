#pragma once

#include <string>

// Points HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME, XDG_RUNTIME_DIR and
// XDG_CONFIG_DIRS at folders below a fresh temporary folder, which is removed at exit.
void isolateTestEnvironment();

// The temporary folder of this test process (ends without a separator).
const std::string& testRootFolder();

// The build's program folder (bin/, where the program, its libraries and their Dic/ data lie),
// ending with "/"; taken from ZELMOT_BIN_DIR, which ctest sets.
std::string programFolder();
