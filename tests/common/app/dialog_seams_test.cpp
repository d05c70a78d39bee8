/*
 * Exercises the file, colour and font dialog wrappers in two ways. With a scripted responder
 * installed, each request is recorded and queued answers come back without any window appearing.
 * With the responder seam set to null through SeamGuard, the real Qt dialog opens and a WhenModal
 * hook accepts or rejects it from inside its modal loop. The file tests also fix how a filter
 * string of alternating description and pattern parts becomes Qt name filters. The colour tests
 * cover the custom-colour settings file in a folder and where the dialog is placed relative to its
 * owner.
 */
#include "common/app/color_dialog.h"
#include "common/app/file_dialogs.h"
#include "common/app/font_dialog.h"
#include "common/app/seam_guard.h"
#include "common/app/window_helpers.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/scripted_seams.h"

#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QWidget>
#include <gtest/gtest.h>

// Each description|pattern pair becomes one Qt filter. A description that already shows its
// pattern in parentheses is kept as it is. A bare description gets its patterns appended in
// parentheses, with semicolons turned into blanks. An empty string and a description with no
// pattern part both give no filters.
TEST(FileDialogs, FiltersInTheClassLibrarysFormBecomeQtNameFilters) {
    struct Case {
        QString filter;
        QStringList expected;
    };
    const Case cases[] = {
        {"テキストファイル (*.txt)|*.txt|CSVファイル (*.csv)|*.csv|すべてのファイル (*.*)|*.*",
         {"テキストファイル (*.txt)", "CSVファイル (*.csv)", "すべてのファイル (*.*)"}},
        {"画像|*.jpg;*.bmp", {"画像 (*.jpg *.bmp)"}},
        {"", {}},
        {"説明だけ", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qtNameFilters(c.filter), c.expected) << c.filter.toStdString();
}

TEST(FileDialogs, TheResponderAnswersInsteadOfTheDialog) {
    ScriptedFileDialogs dialogs;
    // Answers are used in order. The first call gets the CSV file with filter index 2, and the
    // second gets nullopt, which ShowFileDialog passes back as Cancel.
    dialogs.answer(FileDialogAnswer{"/x/検索結果.csv", 2}).answer(std::nullopt);
    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    request.title = "保存";
    const std::optional<FileDialogAnswer> chosen = ShowFileDialog(request);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->fileName, "/x/検索結果.csv");
    EXPECT_EQ(chosen->filterIndex, 2);
    EXPECT_FALSE(ShowFileDialog(request));
    // The scripted responder keeps every request it received, so the test can check the kind the
    // wrapper asked for.
    EXPECT_EQ(dialogs.requests().front().kind, FileDialogKind::Save);
}

// The real save dialog starts in the folder with the name and filter asked for, and answers the
// file and the filter chosen.
TEST(FileDialogs, TheRealSaveDialogAnswersTheChosenFileAndFilter) {
    // Null in place of a responder makes ShowFileDialog open the real QFileDialog.
    const SeamGuard<setFileDialogResponder> realDialog(nullptr);
    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    request.filter = "テキストファイル (*.txt)|*.txt|CSVファイル (*.csv)|*.csv";
    // filterIndex counts from 1, so 2 selects the CSV filter; the hook reads it back as the
    // dialog's selected name filter.
    request.filterIndex = 2;
    request.initialFolder = QDir::homePath();
    request.fileName = "検索結果";
    QString shownFilter;
    // QFileDialog declares accept() protected, so the call goes through QDialog's public accept(),
    // which still dispatches to the file dialog's override.
    const WhenModal<QFileDialog> accept([&](QFileDialog& dialog) {
        shownFilter = dialog.selectedNameFilter();
        static_cast<QDialog&>(dialog).accept();
    });
    const std::optional<FileDialogAnswer> chosen = ShowFileDialog(request);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(shownFilter, "CSVファイル (*.csv)");
    EXPECT_EQ(chosen->filterIndex, 2);
    EXPECT_EQ(QFileInfo(chosen->fileName).absolutePath(), QDir::homePath());
    // The returned file lies in the requested folder and its name begins with the requested name;
    // anything after that is not checked.
    EXPECT_TRUE(QFileInfo(chosen->fileName).fileName().startsWith("検索結果"));
}

// The custom colours travel into the real dialog and back out, also after Cancel.
TEST(ColorDialog, TheRealDialogAnswersTheColourAndTheCustomColours) {
    const SeamGuard<setColorDialogResponder> realDialog(nullptr);
    ColorDialogRequest request;
    request.color = makeColorRef(0x12, 0x34, 0x56);
    // Slots 0 and 15 carry colours into the dialog and the hook sets slot 1 inside it, so the
    // answer must combine both.
    request.customColors[0] = makeColorRef(255, 0, 0);
    request.customColors[15] = makeColorRef(0, 0, 255);

    const WhenModal<QColorDialog> accept([](QColorDialog& dialog) {
        QColorDialog::setCustomColor(1, QColor(0, 255, 0));
        dialog.accept();
    });
    const ColorDialogAnswer chosen = ShowColorDialog(request);
    ASSERT_TRUE(chosen.color);
    // Accepting without changing the colour answers the requested colour unchanged.
    EXPECT_EQ(*chosen.color, request.color);
    EXPECT_EQ(chosen.customColors[0], makeColorRef(255, 0, 0));
    EXPECT_EQ(chosen.customColors[1], makeColorRef(0, 255, 0));
    EXPECT_EQ(chosen.customColors[15], makeColorRef(0, 0, 255));

    // Cancel answers no colour but still returns the custom colours.
    const WhenModal<QColorDialog> cancel([](QColorDialog& dialog) { dialog.reject(); });
    const ColorDialogAnswer cancelled = ShowColorDialog(request);
    EXPECT_FALSE(cancelled.color);
    EXPECT_EQ(cancelled.customColors[0], makeColorRef(255, 0, 0));
}

// Custom colours are kept in CstmClr.ini in the given folder, under a COMMON section, one
// index=six-hex-digit line per slot. With no file present, reading gives a set where every slot is
// zero.
TEST(ColorDialog, CustomColoursRoundTripThroughTheSettingsFile) {
    const QString folder = QDir::homePath() + "/";
    EXPECT_EQ(readCustomColors(folder), CustomColors{});

    CustomColors colors{};
    colors[0] = 0xABCDEF;
    colors[9] = 0x0000FF;
    ASSERT_TRUE(writeCustomColors(folder, colors));
    EXPECT_EQ(readCustomColors(folder), colors);

    QFile file(folder + "CstmClr.ini");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("[COMMON]"));
    EXPECT_TRUE(text.contains("0=ABCDEF"));
    EXPECT_TRUE(text.contains("9=0000FF"));
    // Slot 15 was never set but is still written, as six zeros.
    EXPECT_TRUE(text.contains("15=000000"));
}

// The dialog opens 15 pixels right of and below the owner, then is pulled back inside the work
// area. For example, an owner at work+(100,80) gives work+(115,95). An owner far above and left
// gives the work area's top-left, and one far below and right gives its bottom-right minus
// (100,100).
TEST(ColorDialog, OpensAtTheOwnersCornerKeptInsideTheWorkArea) {
    QWidget owner;
    owner.resize(300, 200);
    const QRect work = workAreaOf(owner);
    struct Case {
        QPoint ownerAt;
        QPoint dialogAt;
    };
    const Case cases[] = {
        {work.topLeft() + QPoint(100, 80), work.topLeft() + QPoint(115, 95)},
        {work.topLeft() - QPoint(400, 400), work.topLeft()},
        {work.bottomRight() + QPoint(500, 500), work.bottomRight() - QPoint(100, 100)},
    };
    for (const Case& c : cases) {
        owner.move(c.ownerAt);
        ScriptedColorDialogs dialogs;
        // An empty answer stands for Cancel, so chooseColorOverOwner returns false; only the
        // recorded position matters here.
        dialogs.answer({});
        EXPECT_FALSE(chooseColorOverOwner(owner, QDir::homePath() + "/", 0));
        ASSERT_EQ(dialogs.requests().size(), 1u);
        EXPECT_EQ(dialogs.requests()[0].position, std::optional<QPoint>(c.dialogAt));
    }
}

// A value is read as hexadecimal as a whole. Letters outside hex, as in 12G456, and an empty value
// both give 0, while a short value such as FF reads as 0xFF.
TEST(ColorDialog, ValuesThatAreNotHexadecimalReadAsBlack) {
    const QString folder = QDir::homePath() + "/";
    QFile file(folder + "CstmClr.ini");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[COMMON]\r\n0=zz\r\n1=\r\n2=FF\r\n3=12G456\r\n");
    file.close();
    const CustomColors colors = readCustomColors(folder);
    EXPECT_EQ(colors[0], 0u);
    EXPECT_EQ(colors[1], 0u);
    EXPECT_EQ(colors[2], 0xFFu);
    EXPECT_EQ(colors[3], 0u);
}

// Accepting keeps the requested 12-point size; rejecting gives nullopt.
TEST(FontDialog, TheRealDialogAnswersTheChosenFontAndNothingOnCancel) {
    const SeamGuard<setFontDialogResponder> realDialog(nullptr);
    FontDialogRequest request;
    request.font = QFont("IPAGothic", 12);
    const WhenModal<QFontDialog> accept([](QFontDialog& dialog) { dialog.accept(); });
    const std::optional<QFont> chosen = ShowFontDialog(request);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->pointSize(), 12);

    const WhenModal<QFontDialog> cancel([](QFontDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(ShowFontDialog(request));
}
