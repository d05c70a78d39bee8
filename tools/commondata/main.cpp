// Writes the shared content of the program folder's Common/ from the UTF-8 sources under
// data/common/:
//   commondata_writer <data/common folder> <program folder>
// History/*.txt (one candidate a line, in the order offered) become the input-candidate
// templates Common/History/*.mtd that a new data folder starts with.
// text/* (the example sentences' index Index.rbf and its category files) become the same
// names under Common/Text/ in CP932 with CR LF line ends.

#include "base/cp932_codec.h"
#include "common/data/history_data.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <cstdio>

namespace {

struct HistoryTemplate {
    const char* name;
    int itemSize;
};

// The candidate lists a data folder starts with, and their entries' byte limits.
constexpr HistoryTemplate HistoryTemplates[] = {{"Post", 50}, {"Honor", 10}};

// Templates carry a fixed date so that every build writes the same bytes.
constexpr TDateTime TemplateDate = 46023.0; // 2026-01-01

QStringList readLines(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + fileName.toStdString());
    QStringList lines;
    QTextStream stream(&file);
    while (!stream.atEnd()) {
        const QString line = stream.readLine().trimmed();
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

void writeHistoryTemplate(const QString& source, const QString& target, int itemSize) {
    QFile::remove(target);
    THistoryData history(target, true, itemSize);
    history.Load();
    for (const QString& line : readLines(source))
        history.Add(toAnsi(line), TemplateDate);
    if (!history.Save())
        throw std::runtime_error("cannot write " + target.toStdString());
}

// A UTF-8 text with LF lines as the program reads its text files: CP932 with CR LF.
void writeCp932Text(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + source.toStdString());
    QString text = QString::fromUtf8(in.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + target.toStdString());
    const AnsiString bytes = toAnsi(text);
    out.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void writeExampleSentences(const QDir& source, const QDir& common) {
    QDir().mkpath(common.filePath("Text"));
    const QDir text(source.filePath("text"));
    for (const QString& name : text.entryList(QDir::Files, QDir::Name))
        writeCp932Text(text.filePath(name), common.filePath("Text/" + name));
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: commondata_writer <data/common folder> <program folder>\n");
        return 2;
    }
    const QDir source(QString::fromLocal8Bit(argv[1]));
    const QDir common(QDir(QString::fromLocal8Bit(argv[2])).filePath("Common"));
    try {
        QDir().mkpath(common.filePath("History"));
        for (const HistoryTemplate& entry : HistoryTemplates)
            writeHistoryTemplate(source.filePath(QString("history/%1.txt").arg(entry.name)),
                                 common.filePath(QString("History/%1.mtd").arg(entry.name)),
                                 entry.itemSize);
        writeExampleSentences(source, common);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "commondata_writer: %s\n", error.what());
        return 1;
    }
    return 0;
}
