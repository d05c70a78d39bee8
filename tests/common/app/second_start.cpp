// The program's second copy in the single-instance test: it checks for the first copy (whose
// runtime folder it is given), asks it to come forward, and says by its exit code what it saw.
#include "common/app/instance_helpers.h"
#include "platform/instance_lock.h"

#include <QCoreApplication>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    std::unique_ptr<InstanceLock> lock;
    const bool anotherCopyRuns = CheckSingleInstance(&lock, InstanceName, true);
    return anotherCopyRuns && !lock ? 0 : 1;
}
