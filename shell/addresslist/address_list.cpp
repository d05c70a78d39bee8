#include "shell/addresslist/address_list.h"

#include "base/cp932_codec.h"
#include "common/app/application.h"
#include "common/app/program_state.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>

QPointer<TAddressList> AddressList;

TAddressList::TAddressList(QWidget* parent) : QMainWindow(parent) {
    setObjectName("AddressList");
    setWindowTitle(ProductTitle);
    const ProgramState& state = programState();
    lblBook = new QLabel(this);
    lblBook->setObjectName("lblBook");
    lblBook->setText(QString("アドレス帳: %1%2")
                         .arg(toWide(state.AdrsName),
                              state.ChooseBookAtStart ? "（アドレス帳を選択）" : ""));
    lblBook->setMargin(16);
    setCentralWidget(lblBook);
    resize(640, 480);
}

void TAddressList::ShowModal() {
    closed_ = false;
    show();
    QEventLoop loop;
    connect(this, &TAddressList::modalRunEnded, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    if (!closed_)
        loop.exec();
}

void TAddressList::EndModal() { close(); }

void TAddressList::closeEvent(QCloseEvent* event) {
    closed_ = true;
    event->accept();
    emit modalRunEnded();
}
