#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

// Tells from CP932 bytes, without reading them as wide text, that they cannot hold a word once
// so read: a text holds each of the word's characters only where its bytes hold one of the
// byte sequences read as that character. A "no" is sure; a "maybe" still asks for the text. A
// search that finds nothing thereby reads few cells as text.
class AnsiWordSieve {
public:
    // Lets every text through.
    AnsiWordSieve() = default;
    explicit AnsiWordSieve(const QString& word);

    bool mayHold(std::string_view bytes) const;

private:
    // The byte sequences of each sieved character, double-byte characters first: their bytes
    // stand in fewer texts than ASCII ones do.
    std::vector<std::vector<std::string>> spellings_;
};
