#pragma once

#include <QApplication>
#include <memory>

// The application object of a GUI test process: plain QApplication for the tests of platform
// code, the program's own application object for the tests of the application. The latter
// also installs the seams that fail a test opening a dialog or starting a program it did not
// script, ends the windows of every test at its end, resets the program-wide state before every
// test and fails a test that leaves the hyphenation library held.
std::unique_ptr<QApplication> createTestApplication(int& argc, char** argv);
