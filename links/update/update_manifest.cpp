/*
 * Turns the manifest the update server sends into a TUpdateManifest. ParseManifest checks for an
 * XML declaration on the first line, and readDocument builds a bounded element tree. readManifest
 * then checks the update, app, count, file and dlpath structure, and readEntry fills one entry per
 * file element. Each step returns the first UpdateCode that fails. The date, version and path
 * helpers used by the engine to compare entries with the program folder are here as well.
 */
#include "links/update/update_manifest.h"

#include "common/app/path_checks.h"

#include <QDate>
#include <QTime>
#include <QXmlStreamReader>
#include <algorithm>
#include <array>
#include <memory>

namespace {

// Bounds on what a manifest may hold; a real one has a handful of files.
constexpr int MaxDepth = 8;
// MaxElements counts the elements of the whole document, while MaxTextLength bounds the text of
// each single element.
constexpr int MaxElements = 4096;
constexpr qsizetype MaxTextLength = 4096;

// Lengths the engine keeps of each text.
constexpr qsizetype NameLimit = 128;
constexpr qsizetype VersionLimit = 24;
constexpr qsizetype DlparamLimit = 64;

// An element keeps only its name and its own text; attributes are dropped. child returns the first
// child with the wanted name, and all returns every match in document order.
struct Element {
    QString name;
    QString text;
    std::vector<std::unique_ptr<Element>> children;

    const Element* child(const char* wanted) const {
        for (const auto& element : children)
            if (element->name == QLatin1String(wanted))
                return element.get();
        return nullptr;
    }
    std::vector<const Element*> all(const char* wanted) const {
        std::vector<const Element*> found;
        for (const auto& element : children)
            if (element->name == QLatin1String(wanted))
                found.push_back(element.get());
        return found;
    }
};

// The document as a tree of elements with their own text; nothing when it cannot be parsed or
// exceeds the bounds.
std::unique_ptr<Element> readDocument(const QByteArray& answer) {
    QXmlStreamReader reader(answer);
    std::unique_ptr<Element> root;
    std::vector<Element*> open;
    int elements = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        // A DTD or an entity reference ends parsing at once, so no entity is ever expanded.
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return nullptr;
        case QXmlStreamReader::StartElement: {
            // Depth is checked before the push, so a ninth nesting level fails, and so does the
            // 4097th element.
            if (++elements > MaxElements || static_cast<int>(open.size()) >= MaxDepth)
                return nullptr;
            auto element = std::make_unique<Element>();
            element->name = reader.name().toString();
            Element* raw = element.get();
            if (open.empty()) {
                if (root)
                    return nullptr;
                root = std::move(element);
            } else {
                open.back()->children.push_back(std::move(element));
            }
            open.push_back(raw);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // Text outside the root is ignored. Text split over several Characters events is
            // joined, including the whitespace between child elements.
            if (!open.empty()) {
                QString& text = open.back()->text;
                // The element's whole text is bounded, checked before each append.
                if (text.size() + reader.text().size() > MaxTextLength)
                    return nullptr;
                text += reader.text();
            }
            break;
        default:
            break;
        }
    }
    // A reader error, such as a truncated document, discards the tree.
    if (reader.hasError() || !root)
        return nullptr;
    return root;
}

std::optional<std::int32_t> decimal(const QString& text) {
    bool ok = false;
    // The text is trimmed and read in base 10, so " 12 " gives 12. Empty text, non-digits or
    // values outside int range give nothing.
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<std::int32_t>(value) : std::nullopt;
}

QString textOf(const Element* element, qsizetype limit) {
    // A missing element gives empty text. A longer text is cut to the limit, not rejected.
    return element ? element->text.left(limit) : QString();
}

// Each name is checked as the updater's instruction file holds it, in the code page, and as the
// updater's own system reads it there, so that it passes only when it names the one file meant.
bool pathIsPlain(const QString& path) {
    const QStringList parts = manifestPathParts(path);
    return std::all_of(parts.begin(), parts.end(), IsWindowsFileName);
}

// One file element into an entry; the failure code, or Ok.
int readEntry(const Element& file, TUpdateFileEntry& entry) {
    // The entry starts from defaults. Required elements are checked in the order name, size,
    // datetime, dlfile, dlparam, and the first one missing gives its code. jpname, path, version
    // and restart are optional and empty when absent.
    entry = {};
    const Element* name = file.child("name");
    if (!name)
        return UpdateCode::NameMissing;
    entry.name = textOf(name, NameLimit);
    entry.jpname = textOf(file.child("jpname"), NameLimit);
    entry.path = textOf(file.child("path"), NameLimit);
    entry.version = textOf(file.child("version"), VersionLimit);
    const Element* size = file.child("size");
    if (!size)
        return UpdateCode::SizeMissing;
    const auto sizeValue = decimal(size->text);
    if (!sizeValue)
        return UpdateCode::SizeNotANumber;
    // Too large a size is rejected here, before any download starts.
    if (*sizeValue > MaxDownloadSize)
        return UpdateCode::SizeAboveLimit;
    entry.size = *sizeValue;
    const Element* dateTime = file.child("datetime");
    if (!dateTime)
        return UpdateCode::DateTimeMissing;
    const auto when = ParseDateTime(dateTime->text);
    if (!when)
        return UpdateCode::DateTimeInvalid;
    entry.dateTime = *when;
    // Restart is set only by the exact text "1"; " 1" or "true" leave it off.
    entry.restart = textOf(file.child("restart"), NameLimit) == QLatin1String("1");
    const Element* dlfile = file.child("dlfile");
    if (!dlfile)
        return UpdateCode::DlfileMissing;
    entry.dlfile = textOf(dlfile, NameLimit);
    const Element* dlparam = file.child("dlparam");
    if (!dlparam)
        return UpdateCode::DlparamMissing;
    entry.dlparam = textOf(dlparam, DlparamLimit);
    // Names are checked last, once every required element is present. name and dlfile must each be
    // a single file name, as must every backslash-separated part of path.
    if (!IsWindowsFileName(entry.name) || !IsWindowsFileName(entry.dlfile) ||
        !pathIsPlain(entry.path))
        return UpdateCode::NameNotPlain;
    return UpdateCode::Ok;
}

int readManifest(const Element& root, TUpdateManifest& manifest) {
    if (root.name != QLatin1String("update"))
        return UpdateCode::NoUpdateRoot;
    const Element* app = root.child("app");
    if (!app)
        return UpdateCode::AppMissing;
    // The whole app text is compared with UpdateAppName ignoring case, so surrounding whitespace
    // makes it different.
    if (app->text.compare(QLatin1String(UpdateAppName), Qt::CaseInsensitive) != 0)
        return UpdateCode::AppDifferent;
    // The notice date is optional, is taken as it stands, and is kept even when later checks fail.
    if (const Element* info = root.child("info"))
        if (const Element* date = info->child("date"))
            manifest.noticeDate = date->text;
    // A missing count means 0 and so NothingToUpdate; a count that is present must be a number.
    std::int32_t count = 0;
    if (const Element* countElement = root.child("count")) {
        const auto value = decimal(countElement->text);
        if (!value)
            return UpdateCode::CountNotANumber;
        count = *value;
    }
    if (count == 0)
        return UpdateCode::NothingToUpdate;
    const std::vector<const Element*> files = root.all("file");
    // The count must match exactly: count 3 with two file elements gives FileCountDiffers.
    if (static_cast<std::int64_t>(files.size()) != count)
        return UpdateCode::FileCountDiffers;
    const Element* dlpath = root.child("dlpath");
    if (!dlpath)
        return UpdateCode::DlpathMissing;
    if (dlpath->text.isEmpty())
        return UpdateCode::DlpathEmpty;
    manifest.dlpath = dlpath->text;
    // The first failing entry ends reading, and ParseManifest then clears every entry.
    manifest.entries.resize(files.size());
    for (std::size_t index = 0; index < files.size(); ++index)
        if (const int code = readEntry(*files[index], manifest.entries[index]))
            return code;
    return UpdateCode::Ok;
}

} // namespace

TUpdateManifest ParseManifest(const QByteArray& answer) {
    TUpdateManifest manifest;
    // The declaration must be on the first line (up to the first '\n', or the whole answer when
    // there is none). Anything may stand before it on that line.
    const qsizetype lineEnd = answer.indexOf('\n');
    if (!answer.left(lineEnd < 0 ? answer.size() : lineEnd).contains("<?xml")) {
        manifest.code = UpdateCode::NoXmlDeclaration;
        return manifest;
    }
    const std::unique_ptr<Element> root = readDocument(answer);
    manifest.code = root ? readManifest(*root, manifest) : UpdateCode::Unparsable;
    if (manifest.code != UpdateCode::Ok)
        manifest.entries.clear();
    return manifest;
}

std::optional<TDateTime> ParseDateTime(const QString& text) {
    // Start and length of year, month, day, hour, minute and second; separators are not read.
    constexpr std::array<std::pair<int, int>, 6> Fields = {
        {{0, 4}, {5, 2}, {8, 2}, {11, 2}, {14, 2}, {17, 2}}};
    std::array<int, 6> values{};
    for (std::size_t index = 0; index < Fields.size(); ++index) {
        const QString part = text.mid(Fields[index].first, Fields[index].second);
        // Each field needs exactly its length in ASCII digits. Text shorter than 19 characters
        // fails, and anything after it is ignored.
        bool ok = part.size() == Fields[index].second;
        for (const QChar c : part)
            ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!ok)
            return std::nullopt;
        values[index] = part.toInt();
    }
    // A month of 13, a day beyond the month's end, or a second of 60 is rejected.
    if (!QDate::isValid(values[0], values[1], values[2]) ||
        !QTime::isValid(values[3], values[4], values[5]))
        return std::nullopt;
    return encodeDateTime({values[0], values[1], values[2], values[3], values[4], values[5], 0});
}

namespace {

using VersionParts = std::array<qint64, 4>;

VersionParts versionParts(const QString& version) {
    const QStringList texts = version.split(QLatin1Char('.'));
    VersionParts parts{};
    for (std::size_t index = 0; index < parts.size(); ++index)
        parts[index] = texts.value(static_cast<qsizetype>(index)).toLongLong();
    return parts;
}

} // namespace

bool IsNewerVersion(const QString& manifestVersion, const QString& localVersion) {
    return versionParts(manifestVersion) > versionParts(localVersion);
}

QString NormalizedVersion(const QString& version) {
    if (version.isEmpty())
        return {};
    const VersionParts parts = versionParts(version);
    return QString::asprintf("%lld.%lld.%lld.%lld", parts[0], parts[1], parts[2], parts[3]);
}

QStringList manifestPathParts(const QString& path) {
    QStringList parts = path.split(QLatin1Char('\\'));
    // Only a trailing empty part is dropped: "data\sub\" gives data and sub. An empty path gives
    // no parts, so it passes pathIsPlain.
    if (!parts.isEmpty() && parts.back().isEmpty())
        parts.pop_back();
    return parts;
}
