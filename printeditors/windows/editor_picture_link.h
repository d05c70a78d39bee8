#pragma once

#include <QObject>
#include <QPoint>
#include <QStringList>
#include <memory>

class LocalMessageWindow;
class QByteArray;
class TEditorWindow;
class TFileDD;

// How pictures reach an editor from outside: the image browser hands a chosen file over to the
// editor's message window, and files are dropped on the page panel. Closing the editor closes
// the browser. The editor keeps one while it lives.
class TEditorPictureLink : public QObject {
public:
    explicit TEditorPictureLink(TEditorWindow& window);
    ~TEditorPictureLink() override;

    // A picture path from the browser; the answer is always 1. Ignored while the print preview
    // or a modal dialog shows.
    int WMCopyData(const QByteArray& data);
    // Files dropped at a point of the screen.
    void FilesDropped(const QStringList& files, QPoint screenPoint);
    // The editor closes: a running browser is asked to close too.
    void EditorClosing();

private:
    TEditorWindow& window_;
    std::unique_ptr<LocalMessageWindow> receiver_;
    TFileDD* dropTarget_;
};
