/*
 * Checks the paper catalogue before anything is written, then writes Lyt.fmt and draws each named
 * paper picture into Format/ in the style pictures.tsv assigns to its file name.
 */
#include "tools/commondata/paper_catalogue_writer.h"

#include "base/binary_document.h"
#include "layoutobjects/imaging/bitmap_file.h"
#include "layoutobjects/paperformats/catalogue_rules.h"
#include "tools/commondata/paper_pictures.h"

#include <map>
#include <stdexcept>

PaperCatalogueSource checkedCatalogue(const QDir& source) {
    PaperCatalogueSource catalogue = readPaperCatalogueSource(source);
    const QStringList problems = CheckLayoutCatalogue(catalogue.catalogue);
    if (!problems.isEmpty())
        throw std::runtime_error("the paper format catalogue breaks its rules:\n" +
                                 problems.join(u'\n').toStdString());
    return catalogue;
}

void writeCommonFile(const QString& path, std::string_view bytes) {
    if (!writeWholeFile(path, bytes))
        throw std::runtime_error("cannot write " + path.toStdString());
}

void writePaperCatalogue(const QDir& source, const QDir& common) {
    const PaperCatalogueSource catalogue = checkedCatalogue(source);
    writeCommonFile(common.filePath("Lyt.fmt"), layoutCatalogueBytes(catalogue.catalogue));
    std::map<QString, QString> styles;
    for (const QStringList& fields : readTable(source.filePath("formats/pictures.tsv")))
        styles[fields.value(0)] = fields.value(1);
    QDir().mkpath(common.filePath("Format"));
    std::map<QString, bool> drawn;
    for (const PaperPictureSpec& picture : catalogue.pictures) {
        // Several formats can share one picture file; only the first record naming it is drawn, so
        // that record's size decides the picture.
        if (drawn[picture.fileName])
            continue;
        drawn[picture.fileName] = true;
        const auto style = styles.find(picture.fileName);
        // Lyt.fmt has already been written when this throws.
        if (style == styles.end())
            throw std::runtime_error("no style for the picture " + picture.fileName.toStdString());
        const QByteArray bytes = WriteBitmapFile(DrawPaperPicture(picture.format, style->second));
        writeCommonFile(
            common.filePath("Format/" + picture.fileName),
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
}
