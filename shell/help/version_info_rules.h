#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

// Physical memory as the about box shows it.
struct MemoryStatus {
    std::int64_t totalBytes = 0;
    std::int64_t availableBytes = 0;
};

// The test seam of the memory figures: while a source is installed it answers instead of
// /proc/meminfo.
class MemoryStatusSource {
public:
    virtual ~MemoryStatusSource() = default;
    virtual std::optional<MemoryStatus> read() = 0;
};

// Installs a source (nullptr restores /proc/meminfo). Returns the previous one.
MemoryStatusSource* setMemoryStatusSource(MemoryStatusSource* source);

// The machine's memory now; nothing when it cannot be read.
std::optional<MemoryStatus> currentMemoryStatus();

// What the about box shows, without its widgets.
class TVersionInfoRules {
public:
    // "MemTotal" and "MemAvailable" of /proc/meminfo (in kB there); nothing when one is missing.
    static std::optional<MemoryStatus> ParseMeminfo(const QByteArray& text);

    // "(major.minor.release)", or "(major.minor)" when the release is 0, from a version such
    // as "21.5.3.0"; nothing when the version does not start with two numbers.
    static std::optional<QString> VersionText(const QString& version);

    // The system line in the shape "%s  [%s]": the product name, then the kernel version.
    static QString SystemText(const QString& productName, const QString& kernelVersion);

    // "利用可能なメモリ:  3,145,728 / 8,388,608 (KB)".
    static QString MemoryText(const MemoryStatus& status);
    // The bar's range and position, in kilobytes.
    static std::int64_t BarMaximum(const MemoryStatus& status);
    static std::int64_t BarPosition(const MemoryStatus& status);
    // "[37.5 %]".
    static QString PercentText(const MemoryStatus& status);

    static constexpr const char* HomePage = "https://www.kelvara.example/";
    static constexpr const char* ProductPage = "https://www.kelvara.example/moxtiel/";
    static constexpr const char* NoticeLine =
        "Copyright (C) 2017 Kelvara Co., Ltd. All rights reserved.";
};
