#pragma once

#include "printdialogs/printdata/print_data_dialog.h"

#include <QImage>

class QFrame;
class TThumbnailBox;

// "開く": the documents of one kind by title and date, with the thumbnail each file keeps.
// Documents other than the open one can be renamed and deleted here.
class TPrintDataOpenDialog : public TPrintDataDialog {
    Q_OBJECT

public:
    explicit TPrintDataOpenDialog(QWidget* owner = nullptr);

    // Selects the entry of the open document.
    void SetCurrentName(const QString& Title);
    // The selected entry's title; empty when the list is empty.
    QString GetSelectedName() const;
    // The picture the preview shows (null when none).
    const QImage& PreviewBitmap() const;

    QFrame* pnlPreview;
    QWidget* pbxPreview;

    void lvFileSelectItem(QTreeWidgetItem* item) override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void placePreview();

    TThumbnailBox* preview_;
};
