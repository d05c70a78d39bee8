#pragma once

#include "exchange/import/import_file.h"

#include <QBuffer>
#include <QFile>
#include <algorithm>
#include <memory>

// A file whose reads fail from a byte on, as on a disc or a stick that gives out: its bytes up
// to there, then no more. A reader that takes the failure for the end gets, after many more
// tries, the end it waits for, so that it fails its test rather than hanging it.
class FailingFile : public QBuffer {
public:
    FailingFile(const QByteArray& bytes, qint64 failAt) : bytes_(bytes), failAt_(failAt) {
        setBuffer(&bytes_);
        open(QIODevice::ReadOnly);
    }
    bool atEnd() const override { return failedReads_ > 1000 || QBuffer::atEnd(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 room = failAt_ - pos();
        if (room > 0)
            return QBuffer::readData(data, std::min(maxSize, room));
        ++failedReads_;
        return -1;
    }

private:
    QByteArray bytes_;
    qint64 failAt_;
    int failedReads_ = 0;
};

// Opens the import's files from the disc; from a given opening on, they fail part-way.
class FailingImportReads : public ImportFileOpener {
public:
    FailingImportReads(int wholeOpens, qint64 failAt) : wholeOpens_(wholeOpens), failAt_(failAt) {}
    std::unique_ptr<QIODevice> open(const QString& path) override {
        auto file = std::make_unique<QFile>(path);
        if (!file->open(QIODevice::ReadOnly))
            return nullptr;
        if (opens_++ < wholeOpens_)
            return file;
        return std::make_unique<FailingFile>(file->readAll(), failAt_);
    }
    int opens() const { return opens_; }

private:
    int wholeOpens_;
    qint64 failAt_;
    int opens_ = 0;
};
