#pragma once

#include <cstddef>
#include <type_traits>

// Every test seam of the program is installed the same way: a function `setX(X*)` puts a
// replacement in place (nullptr restores the real one) and answers the one it replaced.
// SeamGuard installs a replacement for its own lifetime and puts back the previous one, so a
// failing assertion leaves nothing behind:
//
//     SeamGuard<setLauncher> noPrograms(&fakeLauncher);
//     SeamGuard<setMessageBoxResponder> realBox(nullptr);
template <auto Install> class SeamGuard {
public:
    using Seam = std::remove_pointer_t<decltype(Install(nullptr))>;

    explicit SeamGuard(Seam* replacement) : previous_(Install(replacement)) {}
    ~SeamGuard() { Install(previous_); }
    SeamGuard(const SeamGuard&) = delete;
    SeamGuard& operator=(const SeamGuard&) = delete;

private:
    Seam* previous_;
};
