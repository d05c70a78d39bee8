#pragma once

#include "exchange/listprint/list_print_layout.h"

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

// The additional information of the table print ("付加情報"): the title, the date and the page
// number with their positions. changed tells the window about every edit, and whether it can
// change the records per page.
class TListPrintInfoBox : public QGroupBox {
    Q_OBJECT

public:
    explicit TListPrintInfoBox(QWidget* parent = nullptr);

    QLineEdit* edtTitle;
    QComboBox* cbxTitlePosX;
    QCheckBox* chkViewDate;
    QDateEdit* dtpViewDate;
    QComboBox *cbxDatePosX, *cbxDatePosY;
    QCheckBox* chkViewPage;
    QComboBox *cbxPageType, *cbxPagePosX, *cbxPagePosY;

    // The date picker starts at Today on every opening.
    void Load(const TListPrintLayout& Layout, TDateTime Today);
    void CollectInto(TListPrintLayout& Layout) const;

signals:
    void changed(bool affectsCount);
    // Enter on the last control of the group.
    void enterLeavesGroup();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectHandlers();
    void showDateEnabled();
    void showPageEnabled();
    bool titleIsEmpty() const;

    bool titleWasEmpty_ = true;
};
