#include "tests/support/test_application.h"

#include "common/app/application.h"
#include "common/app/modeless_windows.h"
#include "common/app/program_state.h"
#include "common/bindings/hyphen_library.h"
#include "tests/support/scripted_seams.h"
#include "tests/support/test_environment.h"

#include <gtest/gtest.h>

namespace {

// Fails a test that leaves the hyphenation library held, and releases it: the tests after it
// in the same process would find every number hyphenated, which a fresh process never does.
// End events reach the listeners last added first, so the failure counts before the result
// is printed.
class HeldHyphenLibraryCheck : public testing::EmptyTestEventListener {
public:
    void OnTestEnd(const testing::TestInfo&) override {
        const int held = HyphenLoadCount();
        if (held == 0)
            return;
        ADD_FAILURE() << "the test left the hyphenation library held (" << held << " references)";
        for (int i = 0; i < held; ++i)
            FreeHyphenLibrary();
    }
};

// Ends the windows a test leaves while its folder still stands: the registered ones, and those
// it closed, whose deletion Qt leaves to the event loop. A closed window that a new one of its
// name replaced is no longer registered: deleted in whichever later test runs the event loop, it
// would save its settings under that test's program state. Windows save their place as they go,
// and a fixture may have put back the blank settings folder of a fresh process already, which
// would name a file in the working folder: they save into the test's folder instead.
class WindowsEndWithTheirTest : public testing::EmptyTestEventListener {
public:
    void OnTestEnd(const testing::TestInfo&) override {
        ProgramState& state = programState();
        if (state.SettingsFolder.isEmpty())
            state.SettingsFolder = QString::fromStdString(testRootFolder()) + "/";
        destroyModelessWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

std::unique_ptr<QApplication> createTestApplication(int& argc, char** argv) {
    auto application = std::make_unique<TZelmotApplication>(argc, argv);
    installUnexpectedSeams();
    addPerTestReset([] {
        destroyModelessWindows();
        programState() = ProgramState();
    });
    testing::UnitTest::GetInstance()->listeners().Append(new HeldHyphenLibraryCheck);
    // Appended last, so that a test's windows are gone before the checks of its end.
    testing::UnitTest::GetInstance()->listeners().Append(new WindowsEndWithTheirTest);
    return application;
}
