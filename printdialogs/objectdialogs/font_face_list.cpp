/*
 * Fills a list with face names, storing each entry's character set under Qt::UserRole, and maps a
 * font's face name to a row and a row back to its face and set. Lookups by row return 0 or an
 * empty name for a row that does not exist.
 */
#include "printdialogs/objectdialogs/font_face_list.h"

#include "common/fonts/face_names.h"
#include "common/fonts/face_substitution.h"
#include "common/fonts/font_helpers.h"

#include <QFontMetrics>
#include <algorithm>

TFontFaceList::TFontFaceList(QWidget* parent) : QListWidget(parent) {
    std::vector<FontNameEntry> faces;
    FillFontNames(faces, false, false);
    // The entries are sorted by QString's operator<, which compares UTF-16 code units rather than
    // using locale order.
    std::sort(faces.begin(), faces.end(),
              [](const FontNameEntry& a, const FontNameEntry& b) { return a.name < b.name; });
    for (const FontNameEntry& face : faces) {
        auto* item = new QListWidgetItem(face.name, this);
        item->setData(Qt::UserRole, face.charset);
    }
    setUniformItemSizes(true);
    // Fixed item height: the list font's height plus one.
    setStyleSheet(QStringLiteral("QListWidget::item { height: %1px; }")
                      .arg(QFontMetrics(font()).height() + 1));
}

// On an empty list nothing changes. The substituted name is tried only when the faceName form
// finds no exact match, and row 0 is selected when neither matches.
void TFontFaceList::SelectFace(const QString& face) {
    if (count() == 0)
        return;
    // The list names each family as the program does, whichever of the family's names or
    // languages the face is written in.
    QList<QListWidgetItem*> matches = findItems(faceName(face), Qt::MatchExactly);
    if (matches.isEmpty())
        matches = findItems(substituteFace(face), Qt::MatchExactly);
    setCurrentRow(matches.isEmpty() ? 0 : row(matches.front()));
}

std::uint8_t TFontFaceList::CharsetAt(int row) const {
    const QListWidgetItem* entry = item(row);
    return entry ? static_cast<std::uint8_t>(entry->data(Qt::UserRole).toUInt()) : 0;
}

QString TFontFaceList::FaceAt(int row) const {
    const QListWidgetItem* entry = item(row);
    return entry ? entry->text() : QString();
}

QString CharsetCaption(std::uint8_t charset) {
    if (charset == FontCharset::ANSI_CHARSET)
        return QStringLiteral("欧文");
    if (charset == FontCharset::SHIFTJIS_CHARSET)
        return QStringLiteral("日本語");
    return {};
}
