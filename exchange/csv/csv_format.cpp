#include "exchange/csv/csv_format.h"

#include "base/cp932_codec.h"
#include "common/text/text_helpers.h"

#include <string_view>

namespace {

constexpr QChar Quote = u'"';

bool needsQuotes(const QString& text) {
    for (QChar c : text)
        if (c == u',' || c == Quote)
            return true;
    return false;
}

// Every reader takes a line for a record: a line break of any value, a memo's or one pasted
// into a one-line field, is written as the TAB that stands for a memo's breaks.
QString oneLine(const QString& text) {
    return ReplaceLineBreaks(text, QStringLiteral("\t"));
}

void appendColumn(QString& line, const QString& text, bool quote) {
    const QString column = oneLine(text);
    if (!quote && !needsQuotes(column)) {
        line += column;
        return;
    }
    QString doubled = column;
    doubled.replace(Quote, QStringLiteral("\"\""));
    line += Quote + doubled + Quote;
}

QString withoutBlanks(QString name) {
    name.remove(u' ');
    name.remove(QChar(0x3000));
    return oneLine(name);
}

// A field that stood between quotes, without them and with its doubled quotes made single.
AnsiString unquoted(std::string_view field) {
    const std::string_view inner = field.substr(1, field.size() - 2);
    std::string bytes;
    bytes.reserve(inner.size());
    for (std::size_t i = 0; i < inner.size(); ++i) {
        const auto byte = static_cast<unsigned char>(inner[i]);
        bytes += inner[i];
        if (isCp932LeadByte(byte) && i + 1 < inner.size())
            bytes += inner[++i];
        else if (byte == '"' && i + 1 < inner.size() && inner[i + 1] == '"')
            ++i;
    }
    return AnsiString::fromBytes(std::move(bytes));
}

bool isQuotedField(std::string_view field) {
    return field.size() >= 2 && field.front() == '"' && field.back() == '"';
}

// Calls take(begin, end) for each field of the line in turn and returns how many there were. A
// field ends at a comma outside double quotes; whole characters are walked, so the trail byte
// of a double-byte character is never a comma or a quote.
template <typename Take> int forEachField(std::string_view line, Take&& take) {
    int count = 0;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if (isCp932LeadByte(byte)) {
            ++i;
        } else if (byte == '"') {
            quoted = !quoted;
        } else if (byte == ',' && !quoted) {
            take(line.substr(start, i - start));
            ++count;
            start = i + 1;
        }
    }
    take(line.substr(start));
    return count + 1;
}

} // namespace

QString BuildRecordLine(const std::vector<TCsvValue>& Values, bool Quote) {
    QString line;
    QString column;
    for (std::size_t i = 0; i < Values.size(); ++i) {
        column += Values[i].Text;
        const bool columnEnds = i + 1 == Values.size() || Values[i + 1].StartsColumn;
        if (!columnEnds)
            continue;
        appendColumn(line, column, Quote);
        if (i + 1 != Values.size())
            line += u',';
        column.clear();
    }
    return line;
}

QString BuildHeaderLine(const std::vector<TCsvValue>& Names) {
    QString line;
    for (std::size_t i = 0; i < Names.size(); ++i) {
        if (i > 0)
            line += Names[i].StartsColumn ? QStringLiteral(",") : QStringLiteral("＋");
        line += withoutBlanks(Names[i].Text);
    }
    return line;
}

void AppendCsvLine(std::string& Output, const QString& Line) {
    Output += toAnsi(Line).bytes();
    Output += "\r\n";
}

int CountFields(const AnsiString& Line) {
    return forEachField(Line.view(), [](std::string_view) {});
}

std::vector<AnsiString> SplitCsvLine(const AnsiString& Line, TCsvLineKind Kind) {
    std::vector<AnsiString> fields;
    forEachField(Line.view(),
                 [&](std::string_view field) { fields.push_back(CsvFieldText(field, Kind)); });
    return fields;
}

void SplitCsvFields(std::string_view Line, std::vector<std::string_view>& Fields) {
    Fields.clear();
    forEachField(Line, [&](std::string_view field) { Fields.push_back(field); });
}

AnsiString CsvFieldText(std::string_view Field, TCsvLineKind Kind) {
    if (Kind == TCsvLineKind::Data && isQuotedField(Field))
        return unquoted(Field);
    return AnsiString::fromBytes(Field.data(), Field.size());
}
