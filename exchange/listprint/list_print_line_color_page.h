#pragma once

#include "exchange/listprint/list_print_page_rules.h"

#include <QWidget>
#include <array>

class QListWidget;
class QToolButton;
class TPaintPanel;
class TUpDownEdit;

// The page "罫線・色" of the table print: the rule buttons with the line-type grid and the
// sample, the interval of the horizontal rules, and the header and row colours. changed tells
// the window about every edit, and whether it can change the records per page.
class TListPrintLineColorPage : public QWidget {
    Q_OBJECT

public:
    explicit TListPrintLineColorPage(QWidget* parent = nullptr);

    // The six position buttons in rule order, then なし, 外枠 and 内側.
    std::array<QToolButton*, RuleCount> sbtnPosition{};
    QToolButton *sbtnNone, *sbtnOuter, *sbtnInner;
    QListWidget* dgLineType;
    TPaintPanel* pnlLinePreview;
    TUpDownEdit* edtInterval;
    TPaintPanel* pnlHeaderColor;
    QToolButton *bbtnHeaderColor, *bbtnClearHeaderColor;
    QListWidget* lbxColor;
    QToolButton *bbtnDataColor, *bbtnDeleteDataColor;

    void Load(const TListPrintLayout& Layout);
    void CollectInto(TListPrintLayout& Layout) const;
    const TListPrintRuleState& Rules() const { return rules_; }

    void sbtnLineClick(QToolButton* Button);
    void bbtnHeaderColorClick();
    void bbtnClearHeaderColorClick();
    void bbtnDataColorClick();
    void bbtnDeleteDataColorClick();

signals:
    void changed(bool affectsCount);
    // Enter in the colour list.
    void enterLeavesPage();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void connectHandlers();
    void showRules();
    void showHeaderColor();
    void showRowColors(int Selected);
    bool dragColor(QEvent* event);

    TListPrintRuleState rules_;
    TRowColorList colors_;
    COLORREF headerColor_ = 0x00FFFFFF;
    bool headerColorExists_ = false;
    int dragFrom_ = -1;
};
