/*
 * Keeps the book folder renames that wait for the next start, as read from and written to an ini
 * file's [RENAME] section. ReadRenameEntries reads the entries in key order, and only names that
 * pass IsBookFolderName are kept. ComposeRenames folds chained entries into one rename per folder,
 * and SetPendingRename edits that list. WriteRenameEntries writes the list back through
 * RenameSteps, which orders the renames so that each one, run in turn, finds its target name free.
 * Books that swap names in a cycle are routed through a temporary free name.
 */
#include "common/data/pending_renames.h"

#include "base/cp932_codec.h"
#include "common/app/book_name_length.h"
#include "common/app/path_checks.h"
#include "platform/ini_file.h"

#include <QString>
#include <algorithm>
#include <charconv>
#include <string>

namespace {

// Finds the first rename whose folder matches exactly, letter case included.
PendingRenames::iterator renameFrom(PendingRenames& renames, const AnsiString& folder) {
    return std::find_if(renames.begin(), renames.end(),
                        [&](const PendingRename& rename) { return rename.folder == folder; });
}

// A rename waits while another still has to take its folder out of the way of its new name.
bool waitsForAnother(const PendingRenames& renames, const PendingRename& rename) {
    return std::any_of(renames.begin(), renames.end(),
                       [&](const PendingRename& other) { return other.folder == rename.name; });
}

// Where every rename waits for another, following them far enough ends on a rename whose books
// trade names in a ring.
PendingRenames::iterator renameInRing(PendingRenames& renames) {
    // Needs every rename to wait for another, so renameFrom never returns end. After size() steps
    // the walk must lie on a ring. For example, with A→B, B→C and C→B, starting at A the walk goes
    // B, C, B and ends on B→C.
    auto rename = renames.begin();
    for (std::size_t step = 0; step < renames.size(); ++step)
        rename = renameFrom(renames, rename->name);
    return rename;
}

// The first of "name（1）", "name（2）", ... that `taken` leaves free.
AnsiString freeFolderName(const QString& name,
                          const std::function<bool(const AnsiString&)>& taken) {
    // Each name taken rules out one candidate at most, so the search ends.
    for (int k = 1;; ++k) {
        const AnsiString candidate = toAnsi(NumberedBookName(name, k));
        if (!taken(candidate))
            return candidate;
    }
}

} // namespace

// Chains collapse in order. For example, Book3/R13 and then R13/Old2 give {Book3, Old2}, because
// the second entry finds a book already called R13.
PendingRenames ComposeRenames(const PendingRenames& entries) {
    PendingRenames books;
    for (const PendingRename& entry : entries) {
        const auto called =
            std::find_if(books.begin(), books.end(),
                         [&](const PendingRename& book) { return book.name == entry.folder; });
        if (called != books.end())
            called->name = entry.name;
        // A folder renamed away by an earlier entry is no longer there to rename.
        else if (renameFrom(books, entry.folder) == books.end())
            books.push_back(entry);
    }
    // Renames that lead back to their own folder are dropped; for example, A/B and then B/A
    // compose to {A, A}.
    std::erase_if(books, [](const PendingRename& book) { return book.folder == book.name; });
    return books;
}

// Compares names exactly; setting a book's name back to its folder removes its pending rename.
void SetPendingRename(PendingRenames& renames, const AnsiString& folder, const AnsiString& name) {
    const auto rename = renameFrom(renames, folder);
    if (name == folder) {
        if (rename != renames.end())
            renames.erase(rename);
    } else if (rename != renames.end()) {
        rename->name = name;
    } else {
        renames.push_back({folder, name});
    }
}

bool NamedByRenames(const PendingRenames& renames, const AnsiString& name) {
    // Both sides of every rename are compared ignoring letter case.
    return std::any_of(renames.begin(), renames.end(), [&](const PendingRename& rename) {
        return equalsAnsiNoCase(rename.folder.view(), name.view()) ||
               equalsAnsiNoCase(rename.name.view(), name.view());
    });
}

// Repeatedly takes a rename whose new name is no waiting folder. When none is ready, every
// remaining rename lies on a ring or leads into one. One rename on a ring is then moved aside, and
// it waits with the temporary name as its folder. For example, A→B and B→A give A/aside, then B/A,
// then aside/B.
PendingRenames RenameSteps(const PendingRenames& renames,
                           const std::function<bool(const AnsiString&)>& taken) {
    PendingRenames waiting = renames;
    PendingRenames steps;
    // Also avoids names used in steps already emitted, so two renames moved aside never share a
    // temporary name.
    const auto named = [&](const AnsiString& name) {
        return taken(name) || NamedByRenames(renames, name) || NamedByRenames(steps, name);
    };
    while (!waiting.empty()) {
        const auto ready =
            std::find_if(waiting.begin(), waiting.end(), [&](const PendingRename& rename) {
                return !waitsForAnother(waiting, rename);
            });
        if (ready != waiting.end()) {
            steps.push_back(*ready);
            waiting.erase(ready);
            continue;
        }
        const auto trading = renameInRing(waiting);
        // A short name of its own: the book's folder name may leave no room for a number.
        const AnsiString aside = freeFolderName(QStringLiteral("改名中"), named);
        steps.push_back({trading->folder, aside});
        // Its folder is now the temporary name, so the ring no longer waits on it and the next
        // pass finds a ready rename.
        trading->folder = aside;
    }
    return steps;
}

std::vector<int> NumberedKeys(const IniFile& ini, std::string_view section) {
    // A missing Count reads as 0, which admits no key.
    const int count = ini.ReadInteger(section, "Count", 0);
    std::vector<int> keys;
    for (const AnsiString& name : ini.ReadSection(section)) {
        int key = 0;
        const std::string& text = name.bytes();
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), key);
        // Keeps only keys that parse completely, lie within 1..Count and are written in canonical
        // form. With Count 5, the keys "1", "03", "3" and "7" yield 1 and 3.
        if (error == std::errc() && end == text.data() + text.size() && key >= 1 && key <= count &&
            std::to_string(key) == text)
            keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    // Sorts the keys and removes duplicates, so each key is read once in numeric order.
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

bool IsBookFolderName(const AnsiString& name) {
    const QString wide = toWide(name);
    // The name must round-trip through wide text unchanged, so bytes that do not convert back
    // reject the name.
    return IsPlainFileName(wide) && toAnsi(wide) == name;
}

PendingRenames ReadRenameEntries(const IniFile& ini) {
    PendingRenames entries;
    for (int key : NumberedKeys(ini, "RENAME")) {
        const std::string value =
            ini.ReadString("RENAME", std::to_string(key), AnsiString()).bytes();
        // Splits at the first slash; values that are empty or have no slash are skipped.
        const std::size_t slash = value.find('/');
        if (value.empty() || slash == std::string::npos)
            continue;
        PendingRename entry{AnsiString::fromBytes(value.substr(0, slash)),
                            AnsiString::fromBytes(value.substr(slash + 1))};
        if (IsBookFolderName(entry.folder) && IsBookFolderName(entry.name))
            entries.push_back(entry);
    }
    return entries;
}

void WriteRenameEntries(IniFile& ini, const PendingRenames& renames,
                        const std::function<bool(const AnsiString&)>& taken) {
    const PendingRenames steps = RenameSteps(renames, taken);
    // The section is erased first, so keys above the new Count left from an earlier write do not
    // remain.
    ini.EraseSection("RENAME");
    ini.WriteInteger("RENAME", "Count", static_cast<std::int32_t>(steps.size()));
    for (std::size_t i = 0; i < steps.size(); ++i)
        ini.WriteString(
            "RENAME", std::to_string(i + 1),
            AnsiString::fromBytes(steps[i].folder.bytes() + "/" + steps[i].name.bytes()));
}
