#include "exchange/csv/csv_format.h"

#include "base/cp932_codec.h"
#include "common/text/text_helpers.h"

#include <span>

namespace {

constexpr QChar Quote = u'"';

bool needsQuotes(const QString& text) {
    for (QChar c : text)
        if (c == u',' || c == Quote || c == u'\r' || c == u'\n')
            return true;
    return false;
}

void appendColumn(QString& line, const QString& column, bool quote) {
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
    return name;
}

// A field that stood between quotes, without them and with its doubled quotes made single.
AnsiString unquoted(const AnsiString& field) {
    const std::string_view inner = field.view().substr(1, field.size() - 2);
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

bool isQuotedField(const AnsiString& field) {
    return field.size() >= 2 && field.byteAt(0) == '"' && field.byteAt(field.size() - 1) == '"';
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
    int separators = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < Line.size(); ++i) {
        const unsigned char byte = Line.byteAt(i);
        if (isCp932LeadByte(byte))
            ++i;
        else if (byte == '"')
            quoted = !quoted;
        else if (byte == ',' && !quoted)
            ++separators;
    }
    return separators + 1;
}

std::vector<AnsiString> SplitCsvLine(const AnsiString& Line, TCsvLineKind Kind) {
    std::vector<AnsiString> fields(static_cast<std::size_t>(CountFields(Line)));
    fields[0] = Line;
    SplitFields(std::span<AnsiString>(fields), SplitMode::QuotedKeepQuotes,
                AnsiString::fromAscii(","));
    if (Kind == TCsvLineKind::Data)
        for (AnsiString& field : fields)
            if (isQuotedField(field))
                field = unquoted(field);
    return fields;
}
