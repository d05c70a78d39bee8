#pragma once

#include <QApplication>
#include <memory>

// The application object of a GUI test process: plain QApplication for the tests of platform
// code, the program's own application object for the tests of the application.
std::unique_ptr<QApplication> createTestApplication(int& argc, char** argv);
