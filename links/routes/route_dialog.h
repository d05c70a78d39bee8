#pragma once

#include <QDialog>
#include <initializer_list>

class QGroupBox;
class QHBoxLayout;
class QLayout;
class QPushButton;
class QTreeWidget;

// A window of the route search: its FormShow runs once, when it is first shown, and its push
// buttons never take Enter as the default button (Enter moves the focus in these windows).
class TRouteDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    void showEvent(QShowEvent* event) override;
    virtual void FormShow() = 0;

    QPushButton* routeButton(const char* name, const char* caption);
    // The buttons at the right of a row.
    static QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons);
    // The two route windows: the nearest stations above the group " 出発駅情報： " with the
    // home station list and its button, and the row of buttons below.
    void layOutRouteWindow(QGroupBox* nearGroup, QTreeWidget* startList, QPushButton* startButton,
                           QLayout* buttons);

private:
    bool shown_ = false;
};
