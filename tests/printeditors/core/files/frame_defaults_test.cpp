/*
 * Tests the file of default frame styles kept in the data folder. LoadFrameDefaults fills a page's
 * default text, figure and sender block from it. SaveFrameDefaults writes it only when the page is
 * flagged as changed, and clears the flag on success. TakeDefaultsFromLastFrames copies those
 * styles from a page's last frames. The fixture gives each test a temporary folder, and writeFile
 * lets a test place arbitrary bytes where the file is read.
 */
#include "printeditors/core/files/frame_defaults.h"

#include "base/exceptions.h"
#include "printeditors/core/files/print_data_file.h"
#include "printeditors/core/page/editor_page.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class FrameDefaults : public testing::Test {
protected:
    QString folder() const { return dir.path() + "/data/"; }
    QString file() const { return folder() + FrameDefaultsFileName; }
    // ASSERT in this void helper returns only from the helper; the calling test goes on to load
    // whatever is there.
    void writeFile(const QByteArray& bytes) const {
        ASSERT_TRUE(QDir().mkpath(folder()));
        QFile out(file());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    QTemporaryDir dir;
};

// Styles a user set in the designer, as the designer writes them.
void styleDefaults(TEditorPage& designer) {
    TFont font = designer.DefaultText().GetFont();
    font.SetName(QStringLiteral("ＭＳ 明朝"));
    // Any non-black colour; tests then check that colour does not come back from the file.
    font.SetColor(0x0000FF);
    designer.DefaultText().SetFont(font);
    designer.DefaultText().SetAlignment(2);
    designer.DefaultFigure().SetFigureKind(3);
    designer.DefaultFigure().SetAngle(45);
    designer.DefaultSenderBlock().SetGroup(TSenderRect::CompanyGroup);
    designer.SetFrameDefaultsChanged(true);
}

// With no file, text defaults to DefaultTextFace at size 12, charset 128 and colour 0, and the
// designer's sender block gets the same face.
TEST_F(FrameDefaults, WithoutAFileTheBuiltInStylesAreUsedInBlack) {
    for (const TPrintDataKind kind : {TPrintDataKind::AddressLayout, TPrintDataKind::Design}) {
        SCOPED_TRACE(static_cast<int>(kind));
        TEditorPage page(kind);
        LoadFrameDefaults(page, folder());
        const TFont& font = page.DefaultText().GetFont();
        EXPECT_EQ(font.Name(), DefaultTextFace);
        EXPECT_EQ(font.Size(), 12);
        EXPECT_EQ(font.Charset(), 128);
        EXPECT_EQ(font.Color(), 0u);
        if (kind == TPrintDataKind::Design) {
            EXPECT_EQ(page.DefaultSenderBlock().GetFont().Name(), DefaultTextFace);
        }
    }
}

TEST_F(FrameDefaults, TheDesignersFileServesEveryEditorAndTheOthersDropTheSenderBlock) {
    TEditorPage designer(TPrintDataKind::Design);
    styleDefaults(designer);
    SaveFrameDefaults(designer, folder());
    // A successful save clears the flag.
    EXPECT_FALSE(designer.FrameDefaultsChanged());

    TEditorPage layout(TPrintDataKind::AddressLayout);
    LoadFrameDefaults(layout, folder());
    EXPECT_EQ(layout.DefaultText().GetFont().Name(), QStringLiteral("ＭＳ 明朝"));
    // The designer saved a non-black colour, but text colour reads back as 0.
    EXPECT_EQ(layout.DefaultText().GetFont().Color(), 0u); // always black
    EXPECT_EQ(layout.DefaultText().GetAlignment(), 2);
    EXPECT_EQ(layout.DefaultFigure().GetFigureKind(), 3);
    EXPECT_EQ(layout.DefaultFigure().GetAngle(), 45);

    TEditorPage again(TPrintDataKind::Design);
    LoadFrameDefaults(again, folder());
    // Only a Design page reads the sender-block style back.
    EXPECT_EQ(again.DefaultSenderBlock().GetGroup(), TSenderRect::CompanyGroup);

    // The address layout editor writes it without the block: the designer's block falls back.
    layout.SetFrameDefaultsChanged(true);
    SaveFrameDefaults(layout, folder());
    TEditorPage afterLayout(TPrintDataKind::Design);
    // The group is set beforehand so the loaded face shows that the block was replaced by the
    // built-in style and not left as it was.
    afterLayout.DefaultSenderBlock().SetGroup(TSenderRect::CompanyGroup);
    LoadFrameDefaults(afterLayout, folder());
    EXPECT_EQ(afterLayout.DefaultText().GetAlignment(), 2);
    EXPECT_EQ(afterLayout.DefaultSenderBlock().GetFont().Name(), DefaultTextFace);
}

TEST_F(FrameDefaults, UnchangedDefaultsAreNotWrittenAndAFailedWriteIsRaised) {
    TEditorPage page(TPrintDataKind::LabelSheet);
    SaveFrameDefaults(page, folder());
    EXPECT_FALSE(QFile::exists(file()));

    ASSERT_TRUE(QDir().mkpath(dir.path()));
    // A plain file named "blocked" stands where the folder should be, so the save cannot create
    // its file.
    QFile blocker(dir.path() + "/blocked");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    page.SetFrameDefaultsChanged(true);
    EXPECT_THROW(SaveFrameDefaults(page, dir.path() + "/blocked/"), EInOutError);
    // A failed save keeps the changed flag, so the styles can still be saved later.
    EXPECT_TRUE(page.FrameDefaultsChanged());
}

// Three inputs are tried: foreign text, only the first 40 bytes, and all but the last 7 bytes.
// Each leaves the styles as a newly made Design page has them, with black text.
TEST_F(FrameDefaults, AnotherOrDamagedFileKeepsTheStylesAsTheyWereMade) {
    TEditorPage designer(TPrintDataKind::Design);
    styleDefaults(designer);
    // These are the bytes for the styled defaults, cut short below to make damaged files.
    const std::string whole = WriteFrameDefaultsBytes(
        designer.DefaultText(), designer.DefaultFigure(), &designer.DefaultSenderBlock());
    const TEditorPage made(TPrintDataKind::Design);
    const std::vector<QByteArray> files = {
        QByteArray("not a defaults file at all"),
        QByteArray::fromStdString(whole.substr(0, 40)),
        QByteArray::fromStdString(whole.substr(0, whole.size() - 7)),
    };
    for (const QByteArray& bytes : files) {
        SCOPED_TRACE(bytes.size());
        writeFile(bytes);
        TEditorPage page(TPrintDataKind::Design);
        LoadFrameDefaults(page, folder());
        EXPECT_EQ(page.DefaultText().GetAlignment(), made.DefaultText().GetAlignment());
        EXPECT_EQ(page.DefaultFigure().GetFigureKind(), made.DefaultFigure().GetFigureKind());
        EXPECT_EQ(page.DefaultSenderBlock().GetGroup(), made.DefaultSenderBlock().GetGroup());
        EXPECT_EQ(page.DefaultText().GetFont().Color(), 0u);
    }
}

// The second text added is the last one. Its alignment (2) and width ratio (80) become the
// defaults, and the single figure gives kind, line width and second colour.
TEST(FrameDefaultsFromLayout, TheLastTextAndFigureOfTheFileSetTheStyles) {
    TEditorPage page(TPrintDataKind::AddressLayout);
    for (const auto& [face, charset, alignment] :
         {std::tuple{QStringLiteral("ＭＳ 明朝"), 128, 1}, {QStringLiteral("Arial"), 0, 2}}) {
        page.AppendFreeFrame(std::make_unique<TWordRect>());
        TFont font = page.Texts().back()->GetFont();
        font.SetName(face);
        font.SetCharset(static_cast<std::uint8_t>(charset));
        page.Texts().back()->SetFont(font);
        page.Texts().back()->SetAlignment(alignment);
        page.Texts().back()->SetWidthRatio(80);
    }
    page.AppendFreeFrame(std::make_unique<TFigureRect>());
    page.Figures().back()->SetFigureKind(2);
    page.Figures().back()->SetLineWidth(4);
    page.Figures().back()->SetColor2(0x123456);
    TakeDefaultsFromLastFrames(page);
    // The last text's face is not a Shift-JIS one: the default face takes its place.
    EXPECT_EQ(page.DefaultText().GetFont().Name(), DefaultTextFace);
    // Charset reads 128 even though the last text had 0, together with the replaced face.
    EXPECT_EQ(page.DefaultText().GetFont().Charset(), 128);
    EXPECT_EQ(page.DefaultText().GetAlignment(), 2);
    EXPECT_EQ(page.DefaultText().GetWidthRatio(), 80);
    EXPECT_EQ(page.DefaultFigure().GetFigureKind(), 2);
    EXPECT_EQ(page.DefaultFigure().GetLineWidth(), 4);
    EXPECT_EQ(page.DefaultFigure().GetColor2(), 0x123456);
}

} // namespace
