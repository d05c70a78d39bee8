#include "exchange/backup/book_identity.h"

#include "common/app/folder_helpers.h"
#include "exchange/backup/file_set_copy.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <sys/stat.h>
#include <vector>

namespace {

// An identity is a few short lines: far less than this, so a damaged or hostile file costs
// nothing to read.
constexpr qint64 IdentityBytesMax = 4096;

// What the file holds beside the identity: where it was written.
struct StoredIdentity {
    BookIdentity Identity;
    QString Folder; // the folder's name then
    QString Place;  // the file system's number for the folder then
};

QString pathOf(const QString& bookFolder) {
    return withTrailingSlash(bookFolder) + QString::fromLatin1(BookIdentityFile);
}

// The file system's own number for the folder: a rename keeps it, a copy gets another.
QString placeOf(const QString& bookFolder) {
    struct stat status {};
    if (::lstat(QFile::encodeName(withoutTrailingSlash(bookFolder)).constData(), &status) != 0)
        return {};
    return QStringLiteral("%1:%2").arg(status.st_dev).arg(status.st_ino);
}

QString folderNameOf(const QString& bookFolder) {
    return QFileInfo(withoutTrailingSlash(bookFolder)).fileName();
}

bool isLinkedFolder(const QString& bookFolder) {
    const QFileInfo folder(withoutTrailingSlash(bookFolder));
    return folder.isSymLink() || !folder.isDir();
}

// One reader for every file: the identity is the one id the file names, on a line of its own
// ("Book=" before it, or alone as the first version of the file wrote it); a file naming two
// different ids, or none, holds no identity.
std::optional<StoredIdentity> parseIdentity(const QString& text) {
    StoredIdentity stored;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString key = equals < 0 ? QString() : line.left(equals);
        const QString value = equals < 0 ? line : line.mid(equals + 1);
        if ((key.isEmpty() && IsIdText(value)) || key == QLatin1String("Book")) {
            if (!IsIdText(value) || (!stored.Identity.Id.isEmpty() && stored.Identity.Id != value))
                return std::nullopt;
            stored.Identity.Id = value;
        } else if (key == QLatin1String("Runs")) {
            bool number = false;
            stored.Identity.Runs = value.toLongLong(&number);
            if (!number || stored.Identity.Runs < 0 || stored.Identity.Runs > BookRunsMax)
                return std::nullopt;
        } else if (key == QLatin1String("Folder")) {
            stored.Folder = value;
        } else if (key == QLatin1String("Place")) {
            stored.Place = value;
        }
    }
    if (stored.Identity.Id.isEmpty())
        return std::nullopt;
    return stored;
}

std::optional<StoredIdentity> readStored(const QString& bookFolder) {
    const QString path = pathOf(bookFolder);
    if (isLinkedFolder(bookFolder) || !IsPlainFile(path))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parseIdentity(QString::fromUtf8(file.read(IdentityBytesMax)));
}

struct Carrier {
    QString Folder;
    StoredIdentity Stored;
    QString Place;
};

bool writtenHere(const Carrier& carrier) {
    return carrier.Stored.Folder == carrier.Folder && carrier.Stored.Place == carrier.Place;
}

// Of the folders that carry one identity, the one it was written in: the same folder even when
// renamed since, else the folder of its name; nothing when none is.
const Carrier* ownerOf(const std::vector<const Carrier*>& carriers) {
    for (const Carrier* carrier : carriers) {
        if (!carrier->Place.isEmpty() && carrier->Stored.Place == carrier->Place)
            return carrier;
    }
    for (const Carrier* carrier : carriers) {
        if (carrier->Stored.Folder == carrier->Folder)
            return carrier;
    }
    return nullptr;
}

} // namespace

std::optional<BookIdentity> ReadBookIdentity(const QString& bookFolder) {
    const std::optional<StoredIdentity> stored = readStored(bookFolder);
    if (!stored)
        return std::nullopt;
    return stored->Identity;
}

bool WriteBookIdentity(const QString& bookFolder, const BookIdentity& identity) {
    if (isLinkedFolder(bookFolder))
        return false;
    const QString text = QStringLiteral("Book=%1\nRuns=%2\nFolder=%3\nPlace=%4\n")
                             .arg(identity.Id)
                             .arg(identity.Runs)
                             .arg(folderNameOf(bookFolder), placeOf(bookFolder));
    return ReplaceOwnFile(pathOf(bookFolder), text.toUtf8());
}

QString NewBookId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool IsIdText(const QString& text) {
    // The parser takes an id at the start of a longer text as well.
    const QUuid id = QUuid::fromString(text);
    return !id.isNull() && id.toString(QUuid::WithoutBraces) == text.toLower();
}

std::map<QString, BookIdentity> BookIdentitiesIn(const QString& adrsFolder,
                                                 const QStringList& folders) {
    std::vector<Carrier> carriers;
    for (const QString& folder : folders) {
        const QString path = adrsFolder + folder + QLatin1Char('/');
        if (const std::optional<StoredIdentity> stored = readStored(path))
            carriers.push_back({folder, *stored, placeOf(path)});
    }
    std::map<QString, BookIdentity> identities;
    for (const Carrier& carrier : carriers) {
        std::vector<const Carrier*> same;
        for (const Carrier& other : carriers) {
            if (other.Stored.Identity.Id == carrier.Stored.Identity.Id)
                same.push_back(&other);
        }
        BookIdentity identity = carrier.Stored.Identity;
        const QString path = adrsFolder + carrier.Folder + QLatin1Char('/');
        if (same.size() > 1 && ownerOf(same) != &carrier) {
            // A copy of another book's folder is a book of its own from now on.
            identity.Id = NewBookId();
            if (!WriteBookIdentity(path, identity))
                continue;
        } else if (!writtenHere(carrier)) {
            // Renamed, or brought here whole: the identity notes where it is now.
            WriteBookIdentity(path, identity);
        }
        identities[carrier.Folder] = identity;
    }
    return identities;
}

std::optional<BookIdentity> CountBookRun(const QString& adrsFolder, const QStringList& folders,
                                         const QString& folder) {
    const std::map<QString, BookIdentity> identities = BookIdentitiesIn(adrsFolder, folders);
    const auto known = identities.find(folder);
    BookIdentity identity = known != identities.end() ? known->second : BookIdentity{NewBookId()};
    ++identity.Runs;
    if (!WriteBookIdentity(adrsFolder + folder + QLatin1Char('/'), identity))
        return std::nullopt;
    return identity;
}
