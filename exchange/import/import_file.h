#pragma once

#include <QIODevice>
#include <QString>
#include <memory>

// The file chosen for import is read through several times: the encoding check, the count of
// its lines, the group scan and the run each open it anew here. A read that fails before the
// end of the file (a disc or a stick that fails, a share that goes away) stops the pass that
// meets it with ImportReadFailedText: no pass judges a file, or takes it, by the part of it
// read before the failure.

// The file opened for reading; nullptr when it cannot be opened.
std::unique_ptr<QIODevice> OpenImportFile(const QString& path);

// The cause told when the file could not be read to its end.
QString ImportReadFailedText(const QString& path);

// Whether a read or line read that answered `read` failed: it gave nothing before the end.
bool ImportReadFailed(const QIODevice& file, qint64 read);

// The test seam of the import's reads: an opener gives the device a pass reads in place of the
// file on the disc.
class ImportFileOpener {
public:
    virtual ~ImportFileOpener() = default;
    virtual std::unique_ptr<QIODevice> open(const QString& path) = 0;
};

// Installs an opener (nullptr restores the disc). Returns the previous one.
ImportFileOpener* setImportFileOpener(ImportFileOpener* opener);
