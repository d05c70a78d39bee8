#pragma once

#include <string>

// Points HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME, XDG_RUNTIME_DIR and
// XDG_CONFIG_DIRS at folders below a fresh temporary folder, which is removed at exit.
void isolateTestEnvironment();

// The temporary folder of this test process (ends without a separator).
const std::string& testRootFolder();
