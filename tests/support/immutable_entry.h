#pragma once

#include <QFile>
#include <QString>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

// Makes a file or folder one that no one can remove, the superuser included, for as long as it
// lives: permissions cannot keep the tests from removing anything when they run as the
// superuser. held() is false where the file system or the process cannot set the flag.
class ImmutableEntry {
public:
    // The entry is held by its own handle, so that it is let go wherever it has been moved.
    explicit ImmutableEntry(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW)) {
        held_ = setFlag(true);
    }
    ~ImmutableEntry() {
        if (held_)
            setFlag(false);
        if (fd_ >= 0)
            ::close(fd_);
    }
    ImmutableEntry(const ImmutableEntry&) = delete;
    ImmutableEntry& operator=(const ImmutableEntry&) = delete;

    bool held() const { return held_; }

private:
    bool setFlag(bool on) const {
        int flags = 0;
        if (fd_ < 0 || ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) != 0)
            return false;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        return ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
    }

    int fd_;
    bool held_ = false;
};
