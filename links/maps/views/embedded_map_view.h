#pragma once

#include "links/maps/map_controls.h"
#include "links/maps/map_programs.h"
#include "links/maps/views/embedded_map_rules.h"

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <optional>

class QAction;
class QHBoxLayout;
class QToolButton;
class TMapSelectionFrame;

// What the two embedded map views share: the tool bar (rectangle selection, copy, print,
// close), the rectangle selected on the map with the mouse, copying and printing the map, and
// the chosen position that goes back to the caller. Each view adds its control and what
// differs between the controls.
class TEmbeddedMapView : public QDialog {
    Q_OBJECT
public:
    ~TEmbeddedMapView() override;

    QToolButton* sbtnClip;
    QToolButton* sbtnCopy;
    QToolButton* sbtnPrint;
    QToolButton* sbtnExit;
    QAction* actCopy;

    // Whether a rectangle is selected, and its corners in the control's pixels.
    bool HasSelection() const { return selected_; }
    QRect Selection() const;

    void actCopyExecute();
    void sbtnPrintClick();

protected:
    // The view of `control` (none when the program's control could not be made), captioned
    // `title`, the product's name in its messages.
    TEmbeddedMapView(QWidget* owner, MapControl* control, const QString& title);
    // A combo box of the tool bar, before the buttons.
    void AddToolBarWidget(QWidget* widget);
    // The control's window, the map the user works on (none without a control).
    QWidget* MapWindow() const { return mapWindow_; }
    // Called first by a view's destructor, before its control goes: the view stops following
    // the control's window.
    void DetachControl();

    // The control's part of selecting: scrolling the map off while the button is down, and
    // where a selection starts and ends.
    virtual void SetSelectionMode(bool down) = 0;
    virtual QPoint SelectionStart(const QPoint& eventPosition) = 0;
    virtual void SelectionFinished() = 0;
    virtual void SelectionDropped() {}
    // Whether the view draws a finished selection itself (the control may draw it instead).
    virtual bool DrawsFinishedSelection() const { return true; }
    // The map as a picture: the selection or the whole map.
    virtual QImage MapPicture() = 0;
    // Puts the copy on the clipboard.
    virtual void CopyToClipboard() = 0;
    virtual QString PrintTitle() const = 0;
    virtual void MapDoubleClicked() = 0;
    // Where the chosen position lies in the control's pixels, for the cross; none to draw none.
    virtual std::optional<QPoint> ChosenPixel() { return std::nullopt; }

    // Drops the selection and repaints the map.
    void DropSelection();
    // Repaints what the view draws over the map.
    void RepaintOverlay();
    // Positions the map on the request, on the first show.
    virtual void ShowMap() = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void sbtnClipClick(bool down);
    void setCrossCursor(bool cross);
    void mousePressed(QMouseEvent* event);
    void mouseMoved(QMouseEvent* event);
    void mouseReleased();
    // The message of a print that failed; empty when it printed.
    QString printPicture(const QImage& picture);

    MapControl* control_;
    QWidget* mapWindow_ = nullptr;
    QHBoxLayout* toolBar_;
    TMapSelectionFrame* frame_ = nullptr;
    bool shown_ = false;
    bool crossCursor_ = false;
    bool selecting_ = false;
    bool selected_ = false;
    QPoint first_, current_;
};
