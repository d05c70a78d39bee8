#pragma once

#include <QList>
#include <QString>
#include <cstddef>
#include <random>
#include <span>
#include <vector>

// Name lists of many languages for measuring the import's encoding check on UTF-8: common given
// and family names where a language has them here, and names made of the letters of its
// orthography, so that every letter of it appears in many words, also letters the common
// names lack. Each word holds a letter beyond ASCII; the check can tell nothing by an ASCII word.
struct NameLanguage {
    const char* Language;
    // Blank-separated pieces a syllable is made of: what begins it, its vowel, what ends it.
    const char* Onsets;
    const char* Nuclei;
    const char* Codas;
    // Blank-separated common names; may be empty.
    const char* GivenNames = "";
    const char* FamilyNames = "";
    // The words of a name, and the syllables of a made word.
    int Words = 2;
    int MinSyllables = 2;
    int MaxSyllables = 3;
    // How often a syllable begins with a consonant; always where a vowel sign needs one.
    double OnsetChance = 0.85;
};

std::span<const NameLanguage> NameLanguages();

// Lines of names only, in every form a name is written: "Given Family" and "Family,Given" as
// names are written, "GIVEN FAMILY" in capitals, each word alone, decomposed, with look-alike
// letters of another script typed for the language's own, with the first word as an initial;
// of `made` names made of the language's letters, of names of two-letter words, and of pairs
// of its common names (at most `common` of them).
std::vector<QString> NameLines(const NameLanguage& language, int made, int common,
                               std::mt19937& random);

// One name, made or common, in one of its forms.
QString RandomName(const NameLanguage& language, std::mt19937& random);

// One capitalised word made of the language's letters, as streets, towns and companies are named
// after people; of a language written in ASCII letters (names in Latin letters of a language of
// another script), a word of ASCII.
QString MadeWord(const NameLanguage& language, std::mt19937& random);

// In capitals letter by letter, as people write them: ß stays ß.
QString Capitals(const QString& text);

// One of a list, picked at random.
template <typename T> const T& PickOne(const QList<T>& list, std::mt19937& random) {
    return list[std::uniform_int_distribution<qsizetype>(0, list.size() - 1)(random)];
}
template <typename T, std::size_t N> const T& PickFrom(const T (&list)[N], std::mt19937& random) {
    return list[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}
