#pragma once

// What the postal stand-ins record for the tests: the number of entry calls and the last text
// an entry was given. The tests reach them by name (QuendorStandInCalls, ...).

#include <cstdint>
#include <mutex>
#include <string>

namespace postal {

class StandInProbe {
public:
    void record(const char* input) {
        const std::lock_guard lock(mutex_);
        ++calls_;
        if (input)
            lastInput_ = input;
    }
    std::int32_t calls() const {
        const std::lock_guard lock(mutex_);
        return calls_;
    }
    // Valid until the next call.
    const char* lastInput() const {
        const std::lock_guard lock(mutex_);
        return lastInput_.c_str();
    }

private:
    mutable std::mutex mutex_;
    std::int32_t calls_ = 0;
    std::string lastInput_;
};

} // namespace postal
