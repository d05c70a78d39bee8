#pragma once

#include "base/ansi_string.h"

#include <QString>

#include <functional>
#include <random>
#include <string>
#include <vector>

class Table;
class TableCursor;

// Invented readings and names built from syllables, so that no record is a real person.
struct Vocabulary {
    std::vector<AnsiString> syllables;
    std::vector<AnsiString> kanji;
    std::vector<AnsiString> towns;
    std::vector<AnsiString> prefectures;
    std::vector<AnsiString> keywords;
    Vocabulary();
};

// `count` random digits.
AnsiString digits(std::mt19937& random, int count);
// Appends one record of realistic contents, customer code "C" + number.
void fillSampleRecord(TableCursor& cursor, std::mt19937& random, const Vocabulary& words,
                      int number);
// Appends `count` such records to the open table, in batches, always the same ones.
void appendSampleRecords(Table& table, int count, int batchSize = 5000);

// Points HOME and the XDG folders at root, so a benchmark reads and writes nothing else.
void useBenchmarkHome(const QString& root);

// Loads the stand-in of the hyphenation library from the build's program folder, as the program
// does at its start: on the user's path every telephone number a list shows or searches is
// hyphenated through it. False when it cannot be loaded.
bool loadProgramHyphenation();

// Milliseconds the step takes.
double timedMs(const std::function<void()>& step);
// The middle value (the mean of the two middle ones when their count is even); 0 when empty.
double median(std::vector<double> values);
// Points the program's settings and data folders below root, where prepareBenchmarkBook built
// the book named `book`, and makes it the book to open.
void useBenchmarkBook(const QString& root, const char* book);
// Settings and data folders below root, with one book of `count` sample records named `book`
// (AdrsName), ready for the address-book window to open.
void prepareBenchmarkBook(const QString& root, const char* book, int count);
