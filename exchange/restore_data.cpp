/*
 * Builds a placeholder restore dialog that holds only a message and a Close button. Close rejects
 * the dialog, so exec returns Rejected and ChangeDataPath stays false.
 */
#include "exchange/restore_data.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TRestoreData::TRestoreData(QWidget* owner)
    : QDialog(owner), lblMessage(new QLabel("データの復元はこの版ではまだ使用できません", this)),
      btnClose(new QPushButton("閉じる", this)) {
    setObjectName("RestoreData");
    setWindowTitle("データの復元");
    lblMessage->setObjectName("lblMessage");
    btnClose->setObjectName("btnClose");
    auto* buttons = new QHBoxLayout;
    // The stretch pushes Close to the right edge.
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblMessage);
    layout->addLayout(buttons);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}
