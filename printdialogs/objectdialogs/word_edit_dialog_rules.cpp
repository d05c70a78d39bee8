/*
 * Parses the example-sentence library for the text edit dialog and holds its small text and size
 * rules. ReadIndex and ReadExamples both decode the bytes and split them into lines through
 * textLines. ReadIndex then splits each line with SplitCommaText and accepts a category only when
 * IsPathBelowCommon passes its path. ReadExamples walks a layout in which counts come before the
 * lines they cover. Appended, ListEntry and FormSize are pure helpers that the dialog calls when
 * it edits the memo, fills its lists and restores its size.
 */
#include "printdialogs/objectdialogs/word_edit_dialog_rules.h"

#include "base/cp932_codec.h"
#include "common/text/text_helpers.h"

#include <algorithm>

namespace {

// Every control character and the space count as blank. Code 0 does not, so a NUL stays inside an
// unquoted item.
bool isBlank(QChar c) {
    return c.unicode() >= 1 && c.unicode() <= ' ';
}

// The lines of a CP932 text file, without their line ends.
QStringList textLines(const std::string& bytes) {
    QString text = toWide(AnsiString::fromBytes(bytes));
    // Only CR LF pairs are folded to LF before the split, so a lone CR stays inside its line's
    // text.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // When the text ends in a line break, split leaves an empty last piece. Dropping it keeps
    // "a\r\nb\r\n" at two lines, and it makes an empty file give no lines at all.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// A count line: a positive decimal number.
std::optional<int> positiveCount(const QString& line) {
    bool ok = false;
    // Blanks around the number are allowed. "0", "-3" and "12a" all fail, so any count that passes
    // is at least 1.
    const int count = line.trimmed().toInt(&ok);
    if (!ok || count <= 0)
        return std::nullopt;
    return count;
}

} // namespace

// Example: a b,"c,""d""" yields three items: a, b and c,"d".
QStringList TWordEditDialogRules::SplitCommaText(const QString& line) {
    QStringList items;
    qsizetype p = 0;
    const qsizetype end = line.size();
    const auto skipBlanks = [&] {
        while (p < end && isBlank(line[p]))
            ++p;
    };
    skipBlanks();
    while (p < end) {
        QString item;
        // A quoted item runs to its closing quote. An unclosed quote takes the rest of the line.
        if (line[p] == QLatin1Char('"')) {
            ++p;
            while (p < end) {
                if (line[p] == QLatin1Char('"')) {
                    // A doubled quote adds one quote to the item and does not end it.
                    if (p + 1 < end && line[p + 1] == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        p += 2;
                        continue;
                    }
                    // Any characters right after the closing quote are not part of this item. For
                    // example, "a"b gives the two items a and b.
                    ++p;
                    break;
                }
                item += line[p++];
            }
        } else {
            const qsizetype start = p;
            while (p < end && !isBlank(line[p]) && line[p] != QLatin1Char(','))
                ++p;
            item = line.mid(start, p - start);
        }
        items << item;
        skipBlanks();
        // At most one comma is taken between items. So "a,,b" gives an empty middle item, while a
        // trailing comma adds no item.
        if (p < end && line[p] == QLatin1Char(',')) {
            ++p;
            skipBlanks();
        }
    }
    return items;
}

bool TWordEditDialogRules::IsPathBelowCommon(const QString& path) {
    QString relative = path;
    // Backslashes become slashes first, so both separators are checked the same way.
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Rejects an empty path, a path starting with either separator, and a drive-letter form such
    // as "C:x".
    if (relative.isEmpty() || relative.startsWith(QLatin1Char('/')) ||
        (relative.size() >= 2 && relative[1] == QLatin1Char(':')))
        return false;
    // Only a component that is exactly ".." fails. "." and "..x" pass.
    const QStringList parts = relative.split(QLatin1Char('/'));
    return std::none_of(parts.begin(), parts.end(),
                        [](const QString& part) { return part == QStringLiteral(".."); });
}

std::optional<std::vector<ExampleCategory>>
TWordEditDialogRules::ReadIndex(const std::string& bytes) {
    std::vector<ExampleCategory> categories;
    for (const QString& line : textLines(bytes)) {
        // A blank line ends the index. Lines after it are never read, even if they would be
        // invalid.
        if (line.trimmed().isEmpty())
            break;
        const QStringList items = SplitCommaText(line);
        // One bad line rejects the whole index instead of being skipped. Items after the second
        // are ignored.
        if (items.size() < 2 || !IsPathBelowCommon(items[1]))
            return std::nullopt;
        QString path = items[1];
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        categories.push_back({items[0], path});
    }
    return categories;
}

std::optional<QStringList> TWordEditDialogRules::ReadExamples(const std::string& bytes) {
    // Layout: a count N, then N blocks, each a line count followed by that many lines. For
    // example, 2 / 1 / Hi / 2 / A / B gives ["Hi", "A\r\nB"]. Lines after the last block are
    // ignored.
    const QStringList lines = textLines(bytes);
    if (lines.isEmpty())
        return std::nullopt;
    const std::optional<int> count = positiveCount(lines[0]);
    if (!count)
        return std::nullopt;
    QStringList examples;
    qsizetype next = 1;
    for (int k = 0; k < *count; ++k) {
        if (next >= lines.size())
            return std::nullopt;
        const std::optional<int> lineCount = positiveCount(lines[next++]);
        // The check on next plus the line count fails when the block would run past the last line.
        if (!lineCount || next + *lineCount > lines.size())
            return std::nullopt;
        examples << lines.mid(next, *lineCount).join(QStringLiteral("\r\n"));
        next += *lineCount;
    }
    return examples;
}

QString TWordEditDialogRules::ListEntry(int index, const QString& text) {
    // Index 0 shows as "1: text".
    return QStringLiteral("%1: %2").arg(index + 1).arg(text);
}

QString TWordEditDialogRules::Appended(const QString& words, const QString& example) {
    const QString trimmed = TrimBlanks(words);
    // A memo holding only blanks and line breaks keeps its text unchanged, and the example follows
    // with no CR LF between them. An empty memo therefore becomes just the example.
    if (trimmed.isEmpty())
        return words + example;
    return trimmed + QStringLiteral("\r\n") + example;
}

QSize TWordEditDialogRules::FormSize(int width, int height, int exampleState) {
    // Each side is clamped on its own. With examples shown, a stored 400 x 300 becomes 500 x 451;
    // with them hidden, it becomes 500 x 300.
    return {std::max(width, MinWidth), std::max(height, MinHeight(exampleState))};
}
