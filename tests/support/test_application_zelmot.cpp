#include "tests/support/test_application.h"

#include "common/app/application.h"
#include "common/app/modeless_windows.h"
#include "common/app/program_state.h"
#include "tests/support/scripted_seams.h"
#include "tests/support/test_environment.h"

std::unique_ptr<QApplication> createTestApplication(int& argc, char** argv) {
    auto application = std::make_unique<TZelmotApplication>(argc, argv);
    installUnexpectedSeams();
    addPerTestReset([] {
        destroyModelessWindows();
        programState() = ProgramState();
    });
    return application;
}
