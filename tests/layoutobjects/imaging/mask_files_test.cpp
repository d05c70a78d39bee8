/*
 * Tests the mask file registry: AddEditorMaskFiles fills the list that MaskFileList returns with
 * files from the Common/Mask folder under a root, FreeMaskFiles empties that list, and
 * DrawMaskShape paints one mask file into a painter rectangle and reports whether it could. The
 * fixture's TearDown frees the list after each test, so masks added by one test are gone before
 * the next test runs.
 */
#include "layoutobjects/imaging/mask_files.h"
#include "tests/support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QString binFolder() {
    return QString::fromStdString(programFolder());
}

class MaskFiles : public testing::Test {
protected:
    void TearDown() override { FreeMaskFiles(); }
};

TEST_F(MaskFiles, EditorsListTheMasksPresentInTheirOrder) {
    // The root ends in a slash because the expected paths append "Common/Mask/..." to it directly.
    const QString folder = QString::fromStdString(testRootFolder()) + QStringLiteral("/exe/");
    QDir().mkpath(folder + "Common/Mask");
    // The numbers 1, 2 and 5 leave gaps, so the expected list shows that only the files present
    // are listed and the missing numbers are skipped.
    for (const int number : {1, 2, 5}) {
        // Opening a file for writing creates it empty; the listing needs only that the file
        // exists.
        QFile file(EditorMaskFile(folder, number));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    AddEditorMaskFiles(folder);
    EXPECT_EQ(MaskFileList(),
              (QStringList{folder + "Common/Mask/Itm01.svg", folder + "Common/Mask/Itm02.svg",
                           folder + "Common/Mask/Itm05.svg"}));
    FreeMaskFiles();
    EXPECT_TRUE(MaskFileList().isEmpty());
}

// The shipped masks: thirteen drawings, black inside the shape, white in the corners.
TEST_F(MaskFiles, ShippedMasksDrawBlackShapesOnWhite) {
    AddEditorMaskFiles(binFolder());
    ASSERT_EQ(MaskFileList().size(), 13);
    for (const QString& path : MaskFileList()) {
        SCOPED_TRACE(path.toStdString());
        // The gray fill shows whether the drawing covered each checked pixel: white at the corner
        // and black inside both prove the mask was painted there.
        QImage image(62, 62, QImage::Format_RGB32);
        image.fill(Qt::gray);
        QPainter painter(&image);
        ASSERT_TRUE(DrawMaskShape(path, painter, QRectF(0, 0, 62, 62)));
        painter.end();
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(31, 36), QColor(Qt::black));
    }
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    EXPECT_FALSE(DrawMaskShape(binFolder() + "Common/Mask/none.svg", painter, {0, 0, 10, 10}));
}

} // namespace
