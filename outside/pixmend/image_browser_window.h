#pragma once

#include <QMainWindow>
#include <QTimer>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The browser's main window: the pictures of one folder as thumbnails; the one the user picks
// is handed to the background dialog, as often as the user likes.
class ImageBrowserWindow : public QMainWindow {
    Q_OBJECT
public:
    // Selecting: started by the dialog to choose its picture.
    ImageBrowserWindow(const QString& folder, bool selecting, QWidget* parent = nullptr);

    void showFolder(const QString& folder);
    // Comes forward when another start or the dialog asks for the browser.
    void bringForward();
    // Centres the window on the frame of the window that called the browser, kept on the
    // screen that shows that window.
    void centreOn(const QRect& caller);

private:
    void chooseFolder();
    void openTypedFolder();
    void loadNextThumbnails();
    void handOverCurrent();
    void updateButtons();

    QLineEdit* folderEdit_;
    QPushButton* folderButton_;
    QListWidget* pictureList_;
    QPushButton* useButton_;
    QLabel* countLabel_;
    QString folder_;
    // Thumbnails are read a few at a time, so a large folder never freezes the window.
    QTimer thumbnailTimer_;
    int nextThumbnail_ = 0;
};

// Hands a picture's full path, as Shift-JIS text, to the background dialog, else to the open
// print editor; false when neither takes it or the path cannot be written in Shift-JIS.
bool handOverPicture(const QString& path);
