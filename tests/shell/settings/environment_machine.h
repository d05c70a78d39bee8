#pragma once

#include "tests/support/fixed_volumes.h"

#include <QString>

// A machine whose root is a fixed disk, with a disc and a network share mounted in the test's
// folder (`base`); the settings of an earlier run in the settings folder, the data folder
// `base`/data.
class EnvironmentMachine {
public:
    EnvironmentMachine();

    const QString base;

private:
    FixedVolumes volumes_;
};
