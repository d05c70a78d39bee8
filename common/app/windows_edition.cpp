/*
 * Turns a Windows version record into an edition name. editionsOf picks a table of product-type
 * codes by major and minor version, and the product type is looked up in it. Empty text comes back
 * when the platform is not NT, the major version is 5 or below, no product type was reported, the
 * version has no table, or the code is not listed.
 */
#include "common/app/windows_edition.h"

#include <algorithm>
#include <span>

namespace {

struct Edition {
    std::uint32_t productType;
    const char* name;
};

constexpr Edition Vista[] = {
    {1, "Ultimate"},        {2, "Home Basic"},    {3, "Home Premium"}, {4, "Enterprise"},
    {5, "Home Basic N"},    {6, "Business"},      {11, "Starter"},     {16, "Business N"},
    {26, "Home Premium N"}, {27, "Enterprise N"}, {28, "Ultimate N"},  {47, "Starter N"},
};

constexpr Edition Seven[] = {
    {1, "Ultimate"},     {2, "Home Basic"}, {3, "Home Premium"},    {4, "Enterprise"},
    {5, "Home Basic N"}, {11, "Starter"},   {26, "Home Premium N"}, {27, "Enterprise N"},
    {28, "Ultimate N"},  {47, "Starter N"}, {48, "Professional"},   {49, "Professional N"},
};

constexpr Edition Eight[] = {
    {4, "Enterprise"},
    {27, "Enterprise N"},
    {48, "Pro"},
    {49, "Pro N"},
};

// One name can stand for several codes here: 2 and 3 both give "Home".
constexpr Edition Ten[] = {
    {2, "Home"},          {3, "Home"}, {4, "Enterprise"}, {5, "Home N"},      {26, "Home N"},
    {27, "Enterprise N"}, {48, "Pro"}, {49, "Pro N"},     {121, "Education"}, {122, "Education N"},
};

// 6.2 and 6.3 share one table. Any other version, such as 6.4 or 11.0, gets an empty span, so the
// search finds nothing.
std::span<const Edition> editionsOf(std::uint32_t major, std::uint32_t minor) {
    if (major == 6 && minor == 0)
        return Vista;
    if (major == 6 && minor == 1)
        return Seven;
    if (major == 6 && (minor == 2 || minor == 3))
        return Eight;
    if (major == 10)
        return Ten;
    return {};
}

} // namespace

QString GetWindowsEditionName(const WindowsVersionInfo& version) {
    // This also guards the dereference of productType in the search below.
    if (version.platformId != WindowsVersionInfo::WindowsNT || version.majorVersion <= 5 ||
        !version.productType)
        return {};
    const std::span<const Edition> editions =
        editionsOf(version.majorVersion, version.minorVersion);
    // Codes within each table are unique, so the first match is the only one.
    const auto found = std::find_if(editions.begin(), editions.end(), [&](const Edition& e) {
        return e.productType == *version.productType;
    });
    return found == editions.end() ? QString() : QString::fromLatin1(found->name);
}
