// Stand-in of the outside image browser. One browser runs per user: a second start only brings
// the running one forward. The background dialog and the print editors start it with "Select"
// and take the picture the user picks through a message to their window; an editor that
// closes asks it to close.
//
//   Pixmend.exe [Select] [--folder PATH] [--over LEFT,TOP,WIDTH,HEIGHT]
//   Pixmend.exe --hand-over PATH      hands PATH to the open background dialog, else to the
//                                     open print editor, and ends (exit code 0 when one took
//                                     it, else 1)

#include "outside/pixmend/image_browser_window.h"
#include "platform/image_browser_link.h"
#include "platform/local_message_window.h"
#include "platform/qt_japanese_texts.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

namespace {

// The user's pictures folder, else the home folder.
QString startFolder() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

int handOver(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        QTextStream(stderr) << QStringLiteral("画像「%1」が見つかりません。").arg(path) << Qt::endl;
        return 1;
    }
    if (!handOverPicture(path)) {
        QTextStream(stderr) << QStringLiteral("背景の選択画面も印刷画面も開いていないか、"
                                              "この画像の場所は渡せません。")
                            << Qt::endl;
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    installQtJapaneseTexts(application);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("画像参照ツール: フォルダの画像を一覧し、"
                                                    "選んだ画像を背景の選択画面か印刷画面に"
                                                    "渡します。"));
    parser.addHelpOption();
    parser.addPositionalArgument(
        QString::fromUtf8(ImageBrowserSelectArgument),
        QStringLiteral("背景の選択画面や印刷画面から画像を選ぶために起動する"),
        QStringLiteral("[Select]"));
    parser.addOptions({
        {"folder", QStringLiteral("最初に開くフォルダ (既定: ピクチャ, なければホーム)"),
         QStringLiteral("path")},
        {QString::fromUtf8(ImageBrowserOverOption).mid(2),
         QStringLiteral("この枠 (左,上,幅,高さ) の中央に開く"), QStringLiteral("frame")},
        {"hand-over",
         QStringLiteral("画像を背景の選択画面か印刷画面に渡して終わる "
                        "(渡せたら 0, 渡せなければ 1 で終わる)"),
         QStringLiteral("path")},
    });
    parser.process(application);

    if (parser.isSet("hand-over"))
        return handOver(parser.value("hand-over"));

    LocalMessageWindow messages(QString::fromUtf8(ImageBrowserTitle));
    if (!messages.listen() &&
        LocalMessageWindow::send(QString::fromUtf8(ImageBrowserTitle), WM_APP_IMAGEBROWSER))
        return 0;
    // Without the listening window the browser still browses and hands pictures over; only a
    // later start cannot find it.

    const bool selecting =
        parser.positionalArguments().contains(QString::fromUtf8(ImageBrowserSelectArgument));
    ImageBrowserWindow window(parser.isSet("folder") ? parser.value("folder") : startFolder(),
                              selecting);
    QObject::connect(&messages, &LocalMessageWindow::messageReceived, &window,
                     [&window](quint32 message) {
                         if (message == WM_APP_IMAGEBROWSER)
                             window.bringForward();
                         else if (message == WM_CLOSE)
                             window.close();
                     });
    if (const std::optional<QRect> caller =
            imageBrowserOverFrame(parser.value(QString::fromUtf8(ImageBrowserOverOption).mid(2))))
        window.centreOn(*caller);
    window.show();
    return application.exec();
}
