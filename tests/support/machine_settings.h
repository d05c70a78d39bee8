#pragma once

// Copies the machine-wide settings file that the build ships (key texts, table password)
// into this test's XDG_CONFIG_DIRS, where MachineRegistry reads it.
void installShippedMachineSettings();
