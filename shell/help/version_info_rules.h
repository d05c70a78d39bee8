#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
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

    // The machine-wide values that name the maker's home page and the product page. The
    // installation sets them; a machine without them shows no links.
    static constexpr const char* HomePageValue = "HomePage";
    static constexpr const char* ProductPageValue = "ProductPage";
    // A configured page as the links open it: an absolute http or https address with a host;
    // anything else (missing, empty, another scheme) gives nothing and its link stays hidden.
    static std::optional<QUrl> PageAddress(const std::optional<QString>& configured);
    static constexpr const char* NoticeLine =
        "Copyright (C) 2017 Kelvara Co., Ltd. All rights reserved.";
};
