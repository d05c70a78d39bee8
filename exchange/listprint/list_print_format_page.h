#pragma once

#include "common/fonts/font.h"
#include "common/fonts/font_helpers.h"
#include "exchange/listprint/list_print_layout.h"

#include <QWidget>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class TUpDownEdit;

// The page "書式" of the table print: the font with its sample, the lines per record and the
// offsets, and the records per page the window counts. changed tells the window about every
// edit, and whether it can change the records per page; a change of the top offset is told
// apart, as the window counts it again only once the change has settled.
class TListPrintFormatPage : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* LatinSample = "AaBbYyZz 123";
    static constexpr const char* JapaneseSample = "Moxtiel2017";

    explicit TListPrintFormatPage(QWidget* parent = nullptr);

    QListWidget* lbxFontName;
    QComboBox* cbxFontSize;
    QCheckBox *chkBold, *chkItalic;
    QLabel *pnlFontSample, *pnlCharset;
    QComboBox* cbxRows;
    TUpDownEdit *edtOffsetX, *edtOffsetY;
    QLabel* lblRecordsPerPage;

    void Load(const TListPrintLayout& Layout);
    void CollectInto(TListPrintLayout& Layout) const;

signals:
    void changed(bool affectsCount);
    void offsetYChanged();
    // Enter in the top offset when it changed nothing.
    void enterLeavesPage();

private:
    void buildControls();
    void connectHandlers();
    void fillFontNames();
    void lbxFontNameClick();
    void chkStyleClick();
    void ShowFontSample(std::uint8_t Charset);
    void applySampleFont();

    std::vector<FontNameEntry> faces_;
    TFont sample_;
};
