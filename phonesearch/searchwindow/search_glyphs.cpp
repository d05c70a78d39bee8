/*
 * Maps a button's name to a standard picture of the current application style. setSearchGlyph sets
 * that picture on a button and records the name in its "glyph" property.
 */
#include "phonesearch/searchwindow/search_glyphs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QStyle>
#include <map>
#include <string>

QIcon searchGlyphIcon(const char* glyph) {
    // The table is built once on first use; RESORT and RESEARCH share a picture.
    static const std::map<std::string, QStyle::StandardPixmap> glyphs = {
        {"SEARCHCOUNT", QStyle::SP_FileDialogInfoView},
        {"FILEEXPORT", QStyle::SP_DialogSaveButton},
        {"SEARCH", QStyle::SP_FileDialogContentsView},
        {"SEARCHSTOP", QStyle::SP_BrowserStop},
        {"UP", QStyle::SP_ArrowUp},
        {"DOWN", QStyle::SP_ArrowDown},
        {"TOP", QStyle::SP_TitleBarShadeButton},
        {"BOTTOM", QStyle::SP_TitleBarUnshadeButton},
        {"ALLVIEW", QStyle::SP_DialogApplyButton},
        {"RESORT", QStyle::SP_BrowserReload},
        {"RESEARCH", QStyle::SP_BrowserReload},
        {"CLOSE", QStyle::SP_DialogCloseButton},
        {"INQUIRY", QStyle::SP_FileDialogDetailedView},
        {"ITEMSETTING", QStyle::SP_FileDialogListView}};
    const auto found = glyphs.find(glyph);
    // An unknown name gives a null icon, so the button shows no picture.
    return found == glyphs.end() ? QIcon() : QApplication::style()->standardIcon(found->second);
}

void setSearchGlyph(QAbstractButton& button, const char* glyph) {
    button.setIcon(searchGlyphIcon(glyph));
    // The name is stored even when no picture matched.
    button.setProperty("glyph", QString::fromLatin1(glyph));
}
