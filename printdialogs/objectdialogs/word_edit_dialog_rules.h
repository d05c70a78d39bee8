#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// One category of example sentences: its name in the list and its data file, relative to the
// program folder's "Common/".
struct ExampleCategory {
    QString name;
    QString path;
    friend bool operator==(const ExampleCategory&, const ExampleCategory&) = default;
};

// What the text edit dialog decides, without its widgets: the example library's files, the
// append rule and the form's remembered size.
class TWordEditDialogRules {
public:
    static inline const QString IndexMissingMessage =
        QStringLiteral("例分ファイルが見つかりません");
    static inline const QString NoExamplesMessage = QStringLiteral("例文データがありません");
    // The smallest form, in 96-dpi pixels: width, then the height with examples hidden and shown.
    static constexpr int MinWidth = 500;
    static constexpr int MinHeightHidden = 179;
    static constexpr int MinHeightShown = 451;

    // A line of comma text as the class library's string list reads it: items separated by
    // commas or blanks, an item in double quotes may hold both, a doubled quote inside stands
    // for one.
    static QStringList SplitCommaText(const QString& line);

    // Whether a path named in the index stays below "Common/": relative, no "..".
    static bool IsPathBelowCommon(const QString& path);

    // The index from its bytes (CP932, CR LF): the categories up to the end or the first line
    // that is blank; nothing when a line has fewer than two items or leaves "Common/".
    static std::optional<std::vector<ExampleCategory>> ReadIndex(const std::string& bytes);

    // The examples of a category file (CP932, CR LF), each its lines joined with CR LF; nothing
    // when the counts do not read as positive numbers or the file ends early.
    static std::optional<QStringList> ReadExamples(const std::string& bytes);

    // What "k: text" an entry of the two lists shows, k counted from 1.
    static QString ListEntry(int index, const QString& text);

    // The memo's text after appending an example: a text with anything besides blanks and line
    // breaks is trimmed and gets one CR LF before the example.
    static QString Appended(const QString& words, const QString& example);

    // The stored examples state: 1 shown, anything else hidden (0).
    static int ExampleState(int stored) { return stored == 1 ? 1 : 0; }

    // The form's size in 96-dpi pixels from the stored width and height: never below the
    // minimum of the examples state.
    static QSize FormSize(int width, int height, int exampleState);
    static int MinHeight(int exampleState) {
        return exampleState == 1 ? MinHeightShown : MinHeightHidden;
    }
};
