/*
 * Lets one panel accept drops through an event filter installed on it. On DragEnter the filter
 * records in held_ whether the drag carries local files, text or neither. DragMove answers from
 * that record, and DragLeave and Drop clear it. A Drop hands the files or the trimmed text to the
 * matching handler, with the keys held and the screen point. It then applies whatever effect the
 * handler left.
 */
#include "printdialogs/controls/file_dd.h"

#include "common/app/application.h"
#include "common/text/text_helpers.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

// The local files of a drag, in its order; none when it names anything else.
QStringList localFiles(const QMimeData& data) {
    QStringList files;
    if (!data.hasUrls())
        return files;
    // URLs that are not local files are skipped, so a mixed drag reports only its local files.
    for (const QUrl& url : data.urls())
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    return files;
}

} // namespace

// The panel also becomes the QObject parent, so the filter object is destroyed with the panel.
TFileDD::TFileDD(QWidget* Panel) : QObject(Panel) {
    if (Panel)
        RegisterTarget(Panel);
}

void TFileDD::RegisterTarget(QWidget* Panel) {
    // Only one panel is watched at a time. A previous one loses the filter and drop acceptance
    // first.
    RevokeTarget();
    target_ = Panel;
    Panel->setAcceptDrops(true);
    Panel->installEventFilter(this);
}

void TFileDD::RevokeTarget() {
    if (!target_)
        return;
    target_->removeEventFilter(this);
    target_->setAcceptDrops(false);
    target_ = nullptr;
    // Clearing held_ keeps a drag begun over the old panel from counting on the new one.
    held_ = Held::Nothing;
}

void TFileDD::answerDrag(QDragMoveEvent& event) const {
    if (held_ == Held::Nothing) {
        event.ignore();
    } else {
        event.setDropAction(Qt::CopyAction);
        event.accept();
    }
}

bool TFileDD::eventFilter(QObject* watched, QEvent* event) {
    // Events of any other object pass through untouched.
    if (watched != target_)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto* enter = static_cast<QDragEnterEvent*>(event);
        const QMimeData* data = enter->mimeData();
        // Files win over text when a drag carries both.
        held_ = !localFiles(*data).isEmpty() ? Held::Files
                : data->hasText()            ? Held::Text
                                             : Held::Nothing;
        answerDrag(*enter);
        // Drag events of the watched panel are consumed here and never reach the panel itself.
        return true;
    }
    case QEvent::DragMove:
        answerDrag(*static_cast<QDragMoveEvent*>(event));
        return true;
    case QEvent::DragLeave:
        held_ = Held::Nothing;
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // held_ is cleared before the handlers run, so the next drag starts from Nothing.
        const Held held = std::exchange(held_, Held::Nothing);
        if (held == Held::Nothing) {
            drop->ignore();
            return true;
        }
        // The effect starts as a copy and is passed by reference, so a handler may change it
        // before it is applied to the drop.
        Qt::DropAction effect = Qt::CopyAction;
        const DropKeyState keys{drop->buttons(), drop->modifiers()};
        // Handlers get the point in screen coordinates, not the panel's.
        const QPoint point = target_->mapToGlobal(drop->position().toPoint());
        const QMimeData* data = drop->mimeData();
        TZelmotApplication::RunReporting([&] {
            // Without a handler for what was held, the drop is still accepted as a copy.
            if (held == Held::Files && OnDropFiles)
                OnDropFiles(localFiles(*data), keys, effect, point);
            else if (held == Held::Text && OnDropText)
                OnDropText(TrimBlanks(data->text()), keys, effect, point);
        });
        drop->setDropAction(effect);
        drop->accept();
        return true;
    }
    default:
        return false;
    }
}
