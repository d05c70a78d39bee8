#pragma once

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

// A test suite whose tests need an event loop but no window: one core application for the
// suite, unless the process already has an application.
class CoreApplicationSuite : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!QCoreApplication::instance())
            application_ = std::make_unique<QCoreApplication>(argc_, argv_);
    }
    static void TearDownTestSuite() { application_.reset(); }

private:
    static inline int argc_ = 1;
    static inline char name_[] = "tests";
    static inline char* argv_[] = {name_, nullptr};
    static inline std::unique_ptr<QCoreApplication> application_;
};
