// Writes the shared content of the program folder's Common/ from the UTF-8 sources under
// data/common/:
//   commondata_writer <data/common folder> <program folder>
//   commondata_writer check <data/common folder>
// History/*.txt (one candidate a line, in the order offered) become the input-candidate
// templates Common/History/*.mtd that a new data folder starts with.
// text/* (the example sentences' index Index.rbf and its category files) become the same
// names under Common/Text/ in CP932 with CR LF line ends. formats/*.tsv become the paper
// format catalogue Common/Lyt.fmt with the paper pictures of Common/Format/, and the design
// paper catalogue Common/Dsn.fmt. `check` reads
// the sources and reports every rule of the catalogue they break, writing nothing.
// mask/Itm01.svg to Itm13.svg (the picture objects' shape masks, black on white) are copied to
// Common/Mask/. listprint/LstPrint.tpl (the table print's own templates) becomes
// Common/LstPrint.tpl in CP932 with CR LF line ends.

#include "base/binary_document.h"
#include "base/cp932_codec.h"
#include "common/data/history_data.h"
#include "layoutobjects/paperformats/catalogue_rules.h"
#include "tools/commondata/paper_catalogue_writer.h"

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
    if (!writeWholeFile(target, toAnsi(text).view()))
        throw std::runtime_error("cannot write " + target.toStdString());
}

void writeExampleSentences(const QDir& source, const QDir& common) {
    QDir().mkpath(common.filePath("Text"));
    const QDir text(source.filePath("text"));
    for (const QString& name : text.entryList(QDir::Files, QDir::Name))
        writeCp932Text(text.filePath(name), common.filePath("Text/" + name));
}

void copyShapeMasks(const QDir& source, const QDir& common) {
    QDir().mkpath(common.filePath("Mask"));
    const QDir masks(source.filePath("mask"));
    for (const QString& name : masks.entryList({"*.svg"}, QDir::Files, QDir::Name)) {
        const QString target = common.filePath("Mask/" + name);
        QFile::remove(target);
        if (!QFile::copy(masks.filePath(name), target))
            throw std::runtime_error("cannot write " + target.toStdString());
    }
}

std::vector<TDesignFormatRec> checkedDesigns(const QDir& source) {
    std::vector<TDesignFormatRec> papers = readDesignCatalogueSource(source);
    const QStringList problems = CheckDesignCatalogue(papers);
    if (!problems.isEmpty())
        throw std::runtime_error("the design paper catalogue breaks its rules:\n" +
                                 problems.join(u'\n').toStdString());
    return papers;
}

int run(const QStringList& arguments) {
    if (arguments.size() == 2 && arguments[0] == u"check") {
        checkedCatalogue(QDir(arguments[1]));
        checkedDesigns(QDir(arguments[1]));
        return 0;
    }
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: commondata_writer <data/common folder> <program folder>\n"
                             "       commondata_writer check <data/common folder>\n");
        return 2;
    }
    const QDir source(arguments[0]);
    const QDir common(QDir(arguments[1]).filePath("Common"));
    QDir().mkpath(common.filePath("History"));
    for (const HistoryTemplate& entry : HistoryTemplates)
        writeHistoryTemplate(source.filePath(QString("history/%1.txt").arg(entry.name)),
                             common.filePath(QString("History/%1.mtd").arg(entry.name)),
                             entry.itemSize);
    writeExampleSentences(source, common);
    writePaperCatalogue(source, common);
    copyShapeMasks(source, common);
    writeCp932Text(source.filePath("listprint/LstPrint.tpl"), common.filePath("LstPrint.tpl"));
    writeCommonFile(common.filePath("Dsn.fmt"), designCatalogueBytes(checkedDesigns(source)));
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    try {
        return run(application.arguments().mid(1));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "commondata_writer: %s\n", error.what());
        return 1;
    }
}
