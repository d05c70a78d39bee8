#pragma once

#include "common/controls/loading_guard.h"
#include "common/fonts/font.h"
#include "printdialogs/objectdialogs/font_controls.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;
class TFontFaceList;
class TPaintPanel;

// "フォントの設定": face, style and colour of the current text object's font, shown on a
// sample, and whether the choice goes to every text object of the page. The dialog itself
// changes no object.
class TLayoutFontDialog : public QDialog {
public:
    // The sample's text for a Western face.
    static inline const QString WesternSample = QStringLiteral("AaBbYyZz 123");
    static inline const QString JapaneseSample = QStringLiteral("Moxtiel2017");
    static constexpr int SamplePoints = 14;

    explicit TLayoutFontDialog(QWidget* owner = nullptr);

    // The sample takes the font, horizontal and at 14 points.
    void SetSampleFont(const TFont& font);
    const TFont& GetSampleFont() const { return sample_; }
    bool GetApplyToAll() const;

    TFontFaceList* lbFonts;
    QLabel* lblCharset;
    QCheckBox* ckbBold;
    QCheckBox* ckbItalic;
    TPaintPanel* pnlFontColor;
    QToolButton* bbtnFontColor;
    TPaintPanel* pnlSample;
    QCheckBox* ckbAll;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void lbFontsClick();
    void ckbBoldClick();
    void ckbAllClick();
    void bbtnFontColorClick();
    // The sample text and the character set's label for a character set.
    void showCharset(std::uint8_t charset);
    void showSample();

    FontControls controls_;
    TFont sample_;
    LoadingFlag loading_;
};
