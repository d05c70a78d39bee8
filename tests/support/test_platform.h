#pragma once

#include <memory>

// Chooses the platform a GUI test process's application runs on, before the application is
// made; what it returns keeps that platform up (a desktop of the process's own) until the
// application is gone.
std::shared_ptr<void> prepareTestPlatform();
