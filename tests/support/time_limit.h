#pragma once

#include <csignal>
#include <unistd.h>

// Ends the test process with a failure when the guarded work does not finish in time, so a
// loop that never ends fails its test at once instead of stopping the whole suite.
class TimeLimit {
public:
    explicit TimeLimit(unsigned seconds) {
        previousHandler_ = std::signal(SIGALRM, &TimeLimit::expired);
        alarm(seconds);
    }
    ~TimeLimit() {
        alarm(0);
        std::signal(SIGALRM, previousHandler_);
    }
    TimeLimit(const TimeLimit&) = delete;
    TimeLimit& operator=(const TimeLimit&) = delete;

private:
    static void expired(int) {
        static constexpr char message[] =
            "\nFAILED: the work did not finish within its time limit\n";
        [[maybe_unused]] const auto written = write(STDERR_FILENO, message, sizeof message - 1);
        _exit(1);
    }

    void (*previousHandler_)(int) = nullptr;
};
