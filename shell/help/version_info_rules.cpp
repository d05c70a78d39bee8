/*
 * Reads physical memory from /proc/meminfo, or from an installed MemoryStatusSource, and turns it,
 * the version, the system and the link settings into the texts the about dialog shows. Memory is
 * kept in bytes in MemoryStatus and shown in kilobytes, rounded to the nearest kilobyte.
 */
#include "shell/help/version_info_rules.h"

#include "common/text/text_helpers.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <utility>

namespace {

// The installed source, swapped by setMemoryStatusSource; null means /proc/meminfo is read.
MemoryStatusSource* installedSource = nullptr;

std::optional<std::int64_t> meminfoKilobytes(const QByteArray& text, const char* key) {
    // The colon makes the key match as a whole, so MemTotal cannot match a longer key; the
    // multiline option lets ^ match at the start of each line.
    const QRegularExpression line(QString("^%1:\\s*(\\d+)\\s*kB").arg(key),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(text));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toLongLong();
}

std::int64_t kilobytes(std::int64_t bytes) {
    // Rounds to the nearest kilobyte with halves going away from zero: 1536 bytes give 2.
    return RoundHalfAway(static_cast<long double>(bytes) / 1024.0L);
}

QString withSeparators(std::int64_t value) {
    // The C locale leaves out group separators by default; resetting the options turns them on, so
    // 8388608 becomes 8,388,608.
    QLocale locale(QLocale::C);
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(static_cast<qlonglong>(value));
}

} // namespace

MemoryStatusSource* setMemoryStatusSource(MemoryStatusSource* source) {
    return std::exchange(installedSource, source);
}

std::optional<MemoryStatus> currentMemoryStatus() {
    if (installedSource)
        return installedSource->read();
    QFile file("/proc/meminfo");
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return TVersionInfoRules::ParseMeminfo(file.readAll());
}

std::optional<MemoryStatus> TVersionInfoRules::ParseMeminfo(const QByteArray& text) {
    const auto total = meminfoKilobytes(text, "MemTotal");
    const auto available = meminfoKilobytes(text, "MemAvailable");
    if (!total || !available)
        return std::nullopt;
    // The kB figures are turned back into bytes: a MemTotal of 8192 kB gives 8,388,608.
    return MemoryStatus{*total * 1024, *available * 1024};
}

std::optional<QString> TVersionInfoRules::VersionText(const QString& version) {
    const QStringList parts = version.split('.');
    bool majorOk = false;
    // A version with one part fails, because minorOk starts false and parts[1] is never read.
    bool minorOk = parts.size() >= 2;
    const int major = parts.value(0).toInt(&majorOk);
    const int minor = minorOk ? parts[1].toInt(&minorOk) : 0;
    if (!majorOk || !minorOk)
        return std::nullopt;
    const int release = parts.value(2).toInt();
    return release != 0 ? QString("(%1.%2.%3)").arg(major).arg(minor).arg(release)
                        : QString("(%1.%2)").arg(major).arg(minor);
}

QString TVersionInfoRules::SystemText(const QString& productName, const QString& kernelVersion) {
    return productName + "  [" + kernelVersion + "]";
}

QString TVersionInfoRules::MemoryText(const MemoryStatus& status) {
    return "利用可能なメモリ:  " + withSeparators(kilobytes(status.availableBytes)) + " / " +
           withSeparators(kilobytes(status.totalBytes)) + " (KB)";
}

std::int64_t TVersionInfoRules::BarMaximum(const MemoryStatus& status) {
    return kilobytes(status.totalBytes);
}

std::int64_t TVersionInfoRules::BarPosition(const MemoryStatus& status) {
    return kilobytes(status.availableBytes);
}

QString TVersionInfoRules::PercentText(const MemoryStatus& status) {
    // A total of 0 shows 0.0 % instead of dividing by zero.
    const double percent = status.totalBytes > 0
                               ? static_cast<double>(status.availableBytes) /
                                     static_cast<double>(status.totalBytes) * 100.0
                               : 0.0;
    return "[" + QString::number(percent, 'f', 1) + " %]";
}

std::optional<QUrl> TVersionInfoRules::PageAddress(const std::optional<QString>& configured) {
    if (!configured)
        return std::nullopt;
    const QUrl url(configured->trimmed(), QUrl::StrictMode);
    // The scheme is compared in lower case, so HTTPS is accepted; a relative address has no host
    // and is refused.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != "http" && scheme != "https"))
        return std::nullopt;
    return url;
}
