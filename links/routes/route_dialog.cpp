/*
 * The base of both route windows runs FormShow once, on the first show, through shown_. It also
 * builds their buttons and layouts, each parented to the dialog.
 */
#include "links/routes/route_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

void TRouteDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Later shows skip FormShow, so a subclass's setup in it happens once per dialog object.
    if (shown_)
        return;
    shown_ = true;
    FormShow();
}

QPushButton* TRouteDialog::routeButton(const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromUtf8(caption), this);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QHBoxLayout* TRouteDialog::buttonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    return row;
}

void TRouteDialog::layOutRouteWindow(QGroupBox* nearGroup, QTreeWidget* startList,
                                     QPushButton* startButton, QLayout* buttons) {
    auto* startGroup = new QGroupBox(QStringLiteral(" 出発駅情報： "), this);
    auto* startRow = new QHBoxLayout(startGroup);
    startRow->addWidget(startList);
    // The start button sits at the top beside the home station list.
    startRow->addWidget(startButton, 0, Qt::AlignTop);
    startRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nearGroup);
    layout->addWidget(startGroup);
    layout->addLayout(buttons);
    // With SetFixedSize the window takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
