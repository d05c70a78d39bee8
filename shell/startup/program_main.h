#pragma once

// The program: one copy per user, never while the administrator tool runs; settings, splash,
// the hidden main form and its address-book window. Returns the exit code.
int ProgramMain(int argc, char** argv);
