#pragma once

#include "base/exceptions.h"

// Every failure of the table layer: a file that is missing, damaged or not a table of this
// system, a field or index the caller names that the table lacks, a key violation, a table in
// use elsewhere. Callers catch it like any other exception of the program. The message is the
// store's own account for the record; cause() says in the user's words what went wrong.
class ETableError : public Exception {
public:
    using Exception::Exception;
    // A failure the store reported with its result code (SQLite's, extended or primary).
    ETableError(QString message, int storeCode);

    // SQLite's primary result code of the failure; 0 for a failure of the table layer's own.
    int storeCode() const { return storeCode_; }
    // What went wrong, in Japanese: a full disc, a failed write, a read-only or busy file...
    QString cause() const;

private:
    int storeCode_ = 0;
};
