#pragma once

#include "base/exceptions.h"

// Every failure of the table layer: a file that is missing, damaged or not a table of this
// system, a field or index the caller names that the table lacks, a key violation, a table in
// use elsewhere. Callers catch it like any other exception of the program.
class ETableError : public Exception {
public:
    using Exception::Exception;
};
