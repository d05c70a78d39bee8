#include "common/fonts/face_names.h"

#include <QHash>
#include <fontconfig/fontconfig.h>
#include <memory>
#include <vector>

namespace {

// More names than any font file gives a family; the rest of a damaged one's are not read.
constexpr int MaxNamesPerFont = 64;

struct LanguageName {
    QString name;
    QString language;
};

// A name without a language is taken as the family's own, as the font library itself does.
bool isEnglish(const QString& language) {
    return language.isEmpty() || language == u"en" || language.startsWith(u"en-") ||
           language.startsWith(u"en_");
}

template <typename T, void (*destroy)(T*)> struct FontLibraryDeleter {
    void operator()(T* object) const { destroy(object); }
};
template <typename T, void (*destroy)(T*)>
using FontLibraryObject = std::unique_ptr<T, FontLibraryDeleter<T, destroy>>;

std::vector<LanguageName> namesOfFont(FcPattern* font) {
    std::vector<LanguageName> names;
    FcChar8* name = nullptr;
    for (int index = 0; index < MaxNamesPerFont &&
                        FcPatternGetString(font, FC_FAMILY, index, &name) == FcResultMatch;
         ++index) {
        FcChar8* language = nullptr;
        const bool hasLanguage =
            FcPatternGetString(font, FC_FAMILYLANG, index, &language) == FcResultMatch;
        names.push_back(
            {QString::fromUtf8(reinterpret_cast<const char*>(name)),
             hasLanguage ? QString::fromUtf8(reinterpret_cast<const char*>(language)) : QString()});
    }
    return names;
}

// The family names of every installed font as the font library lists them, each with its
// language. The library moves the first name of the desktop's language to the front; the order
// of each language's own names stays as the font file gives it.
std::vector<std::vector<LanguageName>> installedFonts() {
    const FontLibraryObject<FcPattern, FcPatternDestroy> everything(FcPatternCreate());
    const FontLibraryObject<FcObjectSet, FcObjectSetDestroy> asked(
        FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, static_cast<char*>(nullptr)));
    if (!everything || !asked)
        return {};
    const FontLibraryObject<FcFontSet, FcFontSetDestroy> fonts(
        FcFontList(nullptr, everything.get(), asked.get()));
    std::vector<std::vector<LanguageName>> installed;
    for (int index = 0; fonts && index < fonts->nfont; ++index)
        installed.push_back(namesOfFont(fonts->fonts[index]));
    return installed;
}

// Every name of every installed family, and the family's program name each stands for.
class FaceNameTable {
public:
    FaceNameTable() {
        for (const std::vector<LanguageName>& font : installedFonts())
            addFont(font);
    }

    QString faceOf(const QString& name) const {
        return faceByName_.value(name.toCaseFolded(), name);
    }

    QStringList namesOf(const QString& name) const {
        const auto names = namesByFace_.constFind(faceOf(name).toCaseFolded());
        return names != namesByFace_.cend() ? *names : QStringList{name};
    }

private:
    // A font gives its family a name per language and, in some fonts, further names with the
    // family's style in them ("DejaVu Sans Condensed"): the n-th name of a language stands for
    // the n-th English name, and a name with no English one of its place stands for itself.
    void addFont(const std::vector<LanguageName>& font) {
        QStringList english;
        for (const LanguageName& entry : font)
            if (isEnglish(entry.language))
                english.append(entry.name);
        QHash<QString, qsizetype> placeInLanguage;
        for (const LanguageName& entry : font) {
            if (isEnglish(entry.language)) {
                link(entry.name, entry.name);
                continue;
            }
            const qsizetype place = placeInLanguage[entry.language]++;
            link(entry.name, place < english.size() ? english[place] : entry.name);
        }
    }

    // A name two fonts give different families keeps the family it names itself, else the one
    // that sorts first, so the answer does not hang on the order the fonts are listed in.
    void link(const QString& name, const QString& face) {
        const QString key = name.toCaseFolded();
        const auto known = faceByName_.constFind(key);
        if (known != faceByName_.cend()) {
            const bool keepsItself = known->toCaseFolded() == key;
            if (keepsItself || (face != name && face.compare(*known) >= 0))
                return;
            namesByFace_[known->toCaseFolded()].removeAll(name);
        }
        faceByName_.insert(key, face);
        QStringList& names = namesByFace_[face.toCaseFolded()];
        if (name == face)
            names.prepend(name);
        else
            names.append(name);
    }

    QHash<QString, QString> faceByName_;
    QHash<QString, QStringList> namesByFace_;
};

// The fonts are listed once: the font database of the program does the same, so a font
// installed while the program runs is unknown to both until the next start.
const FaceNameTable& faceNameTable() {
    static const FaceNameTable table;
    return table;
}

} // namespace

QString faceName(const QString& name) {
    return faceNameTable().faceOf(name);
}

QStringList familyNames(const QString& name) {
    return faceNameTable().namesOf(name);
}
