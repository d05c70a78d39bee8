/*
 * Loads and saves the page's default styles for new texts and figures, plus the sender block where
 * the profile has one, kept in a single file in the data folder. Loading reads into scratch frames
 * and adopts them only when the file parses. A file that cannot be opened falls back to a built-in
 * font, and either way the default fonts end up with colour 0. Saving writes only while the page's
 * changed flag is set and clears it afterwards. LearnTextStyle and CopyFigureStyle copy style
 * without position and are shared with the text commands.
 */
#include "printeditors/core/files/frame_defaults.h"

#include "base/exceptions.h"
#include "common/fonts/font.h"
#include "common/fonts/font_helpers.h"
#include "printeditors/core/files/print_data_file.h"
#include "printeditors/core/page/editor_page.h"

#include <QDir>
#include <QFile>

namespace {

constexpr int DefaultTextPoints = 12;
constexpr std::uint8_t ShiftJisCharset = 128;
// Far more than the three records of the file can take.
constexpr qint64 MaxFrameDefaultsBytes = qint64{1} * 1024 * 1024;

QString frameDefaultsPath(const QString& dataFolder) {
    return QDir(dataFolder).filePath(FrameDefaultsFileName);
}

// The built-in font uses DefaultTextFace at 12 points in the Shift-JIS character set.
TFont builtInFont() {
    TFont font;
    SetFontAttributes(&font, ShiftJisCharset, DefaultTextFace, DefaultTextPoints, 0);
    return font;
}

// The sender block's child layout is reset because its font just changed.
void useBuiltInDefaults(TEditorPage& page, bool senderBlockToo) {
    page.DefaultText().SetFont(builtInFont());
    if (senderBlockToo) {
        page.DefaultSenderBlock().SetFont(builtInFont());
        page.DefaultSenderBlock().ResetChildLayout(-1);
    }
}

// The font is changed on a copy and set back, because GetFont hands out a const value.
template <typename Frame> void makeFontBlack(Frame& frame) {
    TFont font = frame.GetFont();
    font.SetColor(0);
    frame.SetFont(font);
}

// Reads the file into fresh styles and takes them over only when they were read whole.
void readDefaults(TEditorPage& page, const QByteArray& bytes, bool design) {
    TWordRect text;
    TFigureRect figure;
    TSenderRect block;
    const TFrameDefaultsReading read = ReadFrameDefaultsBytes(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), text, figure,
        design ? &block : nullptr);
    // On a wrong format or a damaged file the page keeps whatever defaults it already had.
    if (read == TFrameDefaultsReading::WrongFormat || read == TFrameDefaultsReading::Damaged)
        return;
    page.DefaultText().Assign(text);
    page.DefaultFigure().Assign(figure);
    if (!design)
        return;
    // For a design file without a sender block, useBuiltInDefaults sets the built-in font on both
    // the default text and the sender block.
    if (read == TFrameDefaultsReading::WithSenderBlock)
        page.DefaultSenderBlock().Assign(block);
    else
        useBuiltInDefaults(page, true);
}

} // namespace

void LoadFrameDefaults(TEditorPage& page, const QString& dataFolder) {
    const bool senderBlock = page.profile().hasSenderBlock;
    QFile file(frameDefaultsPath(dataFolder));
    // A file that cannot be opened falls back to the built-in fonts.
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes =
            file.size() <= MaxFrameDefaultsBytes ? file.readAll() : QByteArray();
        readDefaults(page, bytes, senderBlock);
    } else {
        useBuiltInDefaults(page, senderBlock);
    }
    // This runs after either path, so both default fonts always end with colour 0.
    makeFontBlack(page.DefaultText());
    if (senderBlock)
        makeFontBlack(page.DefaultSenderBlock());
}

// When writing fails, EInOutError is thrown and the flag stays set, so a later save tries again.
void SaveFrameDefaults(TEditorPage& page, const QString& dataFolder) {
    if (!page.FrameDefaultsChanged())
        return;
    const QString path = frameDefaultsPath(dataFolder);
    if (!WriteFileSafely(path, WriteFrameDefaultsBytes(page.DefaultText(), page.DefaultFigure(),
                                                       page.profile().hasSenderBlock
                                                           ? &page.DefaultSenderBlock()
                                                           : nullptr)))
        throw EInOutError(QStringLiteral("ファイルに書き込めません: ") + path);
    page.SetFrameDefaultsChanged(false);
}

// The defaults are learnt from the page's last text and last figure, each only when one exists.
void TakeDefaultsFromLastFrames(TEditorPage& page) {
    if (!page.Texts().empty())
        LearnTextStyle(page.DefaultText(), *page.Texts().back());
    if (!page.Figures().empty())
        CopyFigureStyle(*page.Figures().back(), page.DefaultFigure());
}

// A font outside Shift-JIS gets DefaultTextFace and the Shift-JIS charset, keeping its size and
// other attributes. The position and the border frame are not copied.
void LearnTextStyle(TWordRect& style, const TWordRect& text) {
    TFont font = text.GetFont();
    if (font.Charset() != ShiftJisCharset) {
        font.SetName(DefaultTextFace);
        font.SetCharset(ShiftJisCharset);
    }
    style.SetFont(font);
    style.SetHorizontal(text.GetHorizontal());
    style.SetAlignment(text.GetAlignment());
    style.SetWrap(text.GetWrap());
    style.SetFontSizeIndex(text.GetFontSizeIndex());
    style.SetWidthRatio(text.GetWidthRatio());
    style.SetLineSpace(text.GetLineSpace());
}

// Copies every drawing property, including both diameters, but leaves the target's rectangle as it
// was.
void CopyFigureStyle(const TFigureRect& from, TFigureRect& to) {
    to.SetFigureKind(from.GetFigureKind());
    to.SetLineDirection(from.GetLineDirection());
    to.SetDiameter(0, from.GetDiameter(0));
    to.SetDiameter(1, from.GetDiameter(1));
    to.SetFrame(from.GetFrame());
    to.SetBack(from.GetBack());
    to.SetGradation(from.GetGradation());
    to.SetLineType(from.GetLineType());
    to.SetLineWidth(from.GetLineWidth());
    to.SetFrameColor(from.GetFrameColor());
    to.SetColor1(from.GetColor1());
    to.SetColor2(from.GetColor2());
    to.SetAngle(from.GetAngle());
}
