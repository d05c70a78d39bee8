#include "tools/objrender/samples.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/fonts/font_helpers.h"
#include "layoutobjects/imaging/mask_files.h"
#include "layoutobjects/objects/address_rect.h"
#include "layoutobjects/objects/back_image.h"
#include "layoutobjects/objects/barcode_rect.h"
#include "layoutobjects/objects/figure_rect.h"
#include "layoutobjects/objects/font_tables.h"
#include "layoutobjects/objects/illust_rect.h"
#include "layoutobjects/objects/meta_rect.h"
#include "layoutobjects/objects/name_rect.h"
#include "layoutobjects/objects/pos_rect.h"
#include "layoutobjects/objects/qr_code_rect.h"
#include "layoutobjects/objects/sender_rect.h"
#include "layoutobjects/objects/word_rect.h"
#include "layoutobjects/rendering/text_output.h"

#include <QPainter>

#include <QDir>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace {

// Lines of text set one after the other: columns from the right in vertical writing, lines from
// the top in horizontal writing, the font shrunk until the longest line fits.
class SampleLines : public TMetaRect {
public:
    SampleLines(QStringList lines, std::uint8_t horizontal) : lines_(std::move(lines)) {
        BaseHeight = AddressHeights[RecipientRow][4];
        SetFontAttributes(&Font, FontCharset::SHIFTJIS_CHARSET, QStringLiteral("ＭＳ 明朝"), 12, 0);
        SetHorizontal(horizontal);
    }
    // Drawn as a free text is.
    std::uint8_t GetKind() const override { return 11; }

    void PaintContent(RecordingCanvas& Canvas, const QSize& Size) override {
        StartCanvasFont(Canvas);
        if (Horizontal)
            SetFontHorizontal(Canvas.Font());
        else
            SetFontVertical(Canvas.Font());
        const int margin = DesignToDevice(4, Canvas.dpiX());
        const int length = (Horizontal ? Size.width() : Size.height()) - 2 * margin;
        int longest = 0;
        for (const QString& line : lines_)
            longest = std::max(longest, WideTextWidth(Canvas, line));
        if (!FitFontHeight(Canvas, length, longest, false))
            return;
        const int pitch = GetTextMetrics(Canvas).height * 5 / 4;
        Canvas.SetTextAlign(TextAlignment::TA_LEFT | TextAlignment::TA_TOP);
        for (int line = 0; line < lines_.size(); ++line) {
            if (Horizontal)
                TextOutWide(Canvas, margin, margin + line * pitch, lines_[line]);
            else
                TextOutWide(Canvas, Size.width() - margin - line * pitch, margin, lines_[line]);
        }
    }

private:
    QStringList lines_;
};

const QStringList SampleText = {
    QStringLiteral("東京都千代田区一ツ橋"), QStringLiteral("「見本」ー、。ちょっと…"),
    QStringLiteral("（株）ABC Design 12"), QStringLiteral("ァィゥェォッャュョ〒―～")};

// A postcard, 100 x 148 mm; the object fills it less a margin of 5 mm (about 19 design pixels).
constexpr std::int16_t PostcardId = 43;
constexpr QSize Postcard(1000, 1480);
constexpr TRect OnPostcard{19, 19, 359, 540};

template <std::uint8_t Horizontal> std::unique_ptr<TDrawRect> sampleLines() {
    auto object = std::make_unique<SampleLines>(SampleText, Horizontal);
    object->SetRect(OnPostcard);
    object->ResetFontSize();
    return object;
}

// Several objects on one paper, built, drawn and printed together.
class SampleGroup : public TDrawRect {
public:
    explicit SampleGroup(std::vector<std::unique_ptr<TDrawRect>> parts) : parts_(std::move(parts)) {
        TRect all = parts_.front()->GetRect();
        for (const auto& part : parts_) {
            const TRect r = part->GetRect();
            all = {std::min(all.Left, r.Left), std::min(all.Top, r.Top),
                   std::max(all.Right, r.Right), std::max(all.Bottom, r.Bottom)};
        }
        TDrawRect::SetRect(all);
    }
    std::uint8_t GetKind() const override { return parts_.front()->GetKind(); }
    void SetZoom(double Value) override {
        TDrawRect::SetZoom(Value);
        for (const auto& part : parts_)
            part->SetZoom(Value);
    }
    void Draw(QPainter& Canvas, int Dx, int Dy) override {
        for (const auto& part : parts_)
            part->Draw(Canvas, Dx, Dy);
    }
    void Print(QPainter& Canvas, int Dx, int Dy) override {
        for (const auto& part : parts_)
            part->Print(Canvas, Dx, Dy);
    }
    void PreparePrint(const QPoint& Offset, bool KeepPhysicalOffset) override {
        TDrawRect::PreparePrint(Offset, KeepPhysicalOffset);
        for (const auto& part : parts_)
            part->PreparePrint(Offset, KeepPhysicalOffset);
    }
    void UpdateCache(bool Force) override {
        for (const auto& part : parts_)
            part->UpdateCache(Force);
    }

private:
    std::vector<std::unique_ptr<TDrawRect>> parts_;
};

void useSampleFont(TMetaRect& object) {
    TFont font;
    SetFontAttributes(&font, FontCharset::SHIFTJIS_CHARSET, QStringLiteral("ＭＳ 明朝"), 12, 0);
    object.SetFont(font);
}

std::unique_ptr<TAddressRect> sampleAddress(const TRect& rect, std::uint8_t horizontal) {
    auto address = std::make_unique<TAddressRect>();
    useSampleFont(*address);
    address->SetHorizontal(horizontal);
    address->SetLine(0, QStringLiteral("東京都千代田区丸の内一丁目"));
    address->SetLine(1, QStringLiteral("２番３号"));
    address->SetLine(2, QStringLiteral("丸の内見本ビルディング１２階"));
    address->SetRect(rect);
    address->ResetFontSize();
    return address;
}

// The recipient's postal code in the seven boxes of a postcard (44 mm from the left, 12 mm
// from the top, 47.7 mm wide) and a three-line vertical address on the right.
std::unique_ptr<TDrawRect> postcardAddress() {
    auto code = std::make_unique<TPosRect>();
    useSampleFont(*code);
    code->SetPostalCode(QStringLiteral("1000005"));
    code->SetRect({166, 45, 346, 76});
    code->ResetFontSize();
    std::vector<std::unique_ptr<TDrawRect>> parts;
    parts.push_back(std::move(code));
    parts.push_back(sampleAddress({230, 100, 360, 470}, 0));
    return std::make_unique<SampleGroup>(std::move(parts));
}

// A horizontal address across a long envelope (120 x 235 mm).
constexpr std::int16_t EnvelopeId = 73;
constexpr QSize Envelope(1200, 2350);

std::unique_ptr<TDrawRect> envelopeAddress() {
    return sampleAddress({40, 200, 420, 330}, 1);
}

std::unique_ptr<TWordRect> sampleFreeText(const TRect& rect, std::uint8_t horizontal) {
    auto text = std::make_unique<TWordRect>();
    useSampleFont(*text);
    text->SetHorizontal(horizontal);
    const QStringList lines = {QStringLiteral("謹んで新春のお慶びを"),
                               QStringLiteral("申し上げます"), QStringLiteral("令和九年　元旦")};
    text->SetLineCount(static_cast<std::int32_t>(lines.size()));
    for (int i = 0; i < lines.size(); ++i)
        text->SetLine(i, lines[i]);
    text->SetRect(rect);
    return text;
}

// Two free texts of three lines on a postcard: vertical in a red rounded double frame on a
// light background, centred; horizontal in a thin black frame, the lines spread over it.
std::unique_ptr<TDrawRect> freeTexts() {
    auto vertical = sampleFreeText({30, 30, 200, 400}, 0);
    vertical->SetAlignment(4);
    vertical->SetLineSpace(3);
    TRectFrame& framed = vertical->GetFrame();
    framed.SetBorder(1);
    framed.SetDoubleLine(1);
    framed.SetRoundCorner(1);
    framed.SetWidthIndex(1);
    framed.SetBorderColor(0x0000FF);
    framed.SetFill(1);
    framed.SetFillColor(0xE0F0FF);
    auto horizontal = sampleFreeText({30, 430, 350, 540}, 1);
    horizontal->SetAlignment(2);
    horizontal->SetWidthRatio(80);
    horizontal->GetFrame().SetBorder(1);
    std::vector<std::unique_ptr<TDrawRect>> parts;
    parts.push_back(std::move(vertical));
    parts.push_back(std::move(horizontal));
    return std::make_unique<SampleGroup>(std::move(parts));
}

// Two sender blocks on a postcard: a private sender in vertical writing without a frame and a
// company in horizontal writing in a thin blue frame on a light background.
std::unique_ptr<TDrawRect> senderBlocks() {
    TFont font;
    SetFontAttributes(&font, FontCharset::SHIFTJIS_CHARSET, QStringLiteral("ＭＳ 明朝"), 12, 0);
    auto personal = std::make_unique<TSenderRect>();
    personal->SetFont(font);
    personal->GetPersonalPos().SetPostalCode(QStringLiteral("〒１００-０００５"));
    personal->GetPersonalAddress().SetLine(0, QStringLiteral("東京都千代田区丸の内一ー二ー三"));
    personal->GetPersonalAddress().SetLine(1, QStringLiteral("見本ハイツ一〇一"));
    personal->GetPersonalName().SetName(QStringLiteral("山田 太郎"));
    personal->GetPersonalAddition(0)->SetCaption(QStringLiteral("ＴＥＬ"));
    personal->GetPersonalAddition(0)->SetValue(QStringLiteral("〇三ー一二三四ー五六七八"));
    personal->SetRect({30, 30, 200, 260});

    auto company = std::make_unique<TSenderRect>();
    company->SetFont(font);
    company->SetHorizontal(1);
    company->ResetChildLayout(-1);
    company->SetGroup(TSenderRect::CompanyGroup);
    company->GetCompanyPos().SetPostalCode(QStringLiteral("〒５３０-０００１"));
    const QStringList lines = {QStringLiteral("大阪府大阪市北区梅田１－２－３"),
                               QStringLiteral("見本ビル５階"), QString()};
    for (int i = 0; i < lines.size(); ++i)
        company->GetCompanyAddress(i)->SetLine(0, lines[i]);
    company->GetCorp().SetText(QStringLiteral("株式会社見本商事"));
    company->GetDptmnt(0)->SetText(QStringLiteral("営業部"));
    company->GetPost().SetText(QStringLiteral("部長"));
    company->GetCompanyName().SetName(QStringLiteral("山田 太郎"));
    company->GetCompanyAddition(0)->SetCaption(QStringLiteral("ＴＥＬ"));
    company->GetCompanyAddition(0)->SetValue(QStringLiteral("０６－１２３４－５６７８"));
    company->GetCompanyAddition(1)->SetCaption(QStringLiteral("URL"));
    company->GetCompanyAddition(1)->SetValue(QStringLiteral("https://example.jp/"));
    TRectFrame& frame = company->GetFrame();
    frame.SetBorder(1);
    frame.SetBorderColor(0xC04000);
    frame.SetFill(1);
    frame.SetFillColor(0xFFF4E8);
    company->SetRect({30, 290, 360, 540});
    std::vector<std::unique_ptr<TDrawRect>> parts;
    parts.push_back(std::move(personal));
    parts.push_back(std::move(company));
    return std::make_unique<SampleGroup>(std::move(parts));
}

// A vertical name block with two joint names of shorter given names, spread evenly, each with
// its honorific but the child, who has a note in the honorific's place.
std::unique_ptr<TDrawRect> jointNames() {
    auto name = std::make_unique<TNameRect>();
    useSampleFont(*name);
    name->SetNameKind(1);
    name->SetName(QStringLiteral("山田 太一郎"));
    name->SetHonor(QStringLiteral("様"));
    name->SetJointCount(2);
    name->SetJoint(0, QStringLiteral("山田 花子"));
    name->SetJointHonor(0, QStringLiteral("様"));
    name->SetJoint(1, QStringLiteral("山田 翔"));
    name->SetJointNote(1, QStringLiteral("(小3)"));
    name->SetRect({120, 100, 250, 500});
    name->ResetFontSize();
    return name;
}

// A horizontal company address block: the company name broken at its ideographic space, two
// departments, a short position before the name and the honorific.
std::unique_ptr<TDrawRect> companyName() {
    auto name = std::make_unique<TNameRect>();
    useSampleFont(*name);
    name->SetHorizontal(1);
    name->SetNameKind(2);
    name->SetCorpBreak(1);
    name->SetCorpName(QStringLiteral("株式会社見本商事ホールディングス　関東流通センター"));
    name->SetDptmnt(0, QStringLiteral("営業本部"));
    name->SetDptmnt(1, QStringLiteral("第二営業部"));
    name->SetPost(QStringLiteral("課長"));
    name->SetName(QStringLiteral("鈴木 一郎"));
    name->SetHonor(QStringLiteral("様"));
    name->SetRect({40, 60, 340, 260});
    name->ResetFontSize();
    return name;
}

// The program folder of the build, where the barcode library and the QR control lie.
QString buildProgramFolder() {
    return QStringLiteral(ZELMOT_BIN_DIR "/");
}

// The customer barcode of a recipient under a postcard's address, horizontal at 10 points and
// vertical at 11 points.
std::unique_ptr<TDrawRect> barcodes() {
    const QString folder = buildProgramFolder();
    const QString work = QDir::tempPath() + QStringLiteral("/");
    std::vector<std::unique_ptr<TDrawRect>> parts;
    for (const std::uint8_t horizontal : {1, 0}) {
        auto barcode = std::make_unique<TBarcodeRect>();
        barcode->SetHorizontal(horizontal);
        barcode->SetRect(horizontal ? TRect{40, 480, 0, 0} : TRect{340, 60, 0, 0});
        barcode->SetBarSize(horizontal ? 2 : 3);
        barcode->MakeBarcode(AnsiString::fromAscii("1000005"),
                             ansiFromUtf8("東京都千代田区丸の内１－２－３"), folder,
                             folder + QStringLiteral("Dic/"), work);
        parts.push_back(std::move(barcode));
    }
    return std::make_unique<SampleGroup>(std::move(parts));
}

// The six figure kinds in two columns, solid on the left and dashed (the four patterns in
// turn) on the right; the rectangles filled plainly, the rounded rectangles and the diamonds
// with a gradation, the sectors in their four directions.
std::unique_ptr<TDrawRect> figures() {
    std::vector<std::unique_ptr<TDrawRect>> parts;
    for (std::uint8_t kind = FigureLines; kind <= FigureDiamond; ++kind) {
        for (int column = 0; column < 2; ++column) {
            auto figure = std::make_unique<TFigureRect>();
            const int left = 30 + column * 170;
            const int top = 25 + kind * 85;
            figure->SetRect({left, top, left + 140, top + 70});
            figure->SetFigureKind(kind);
            figure->SetLineWidth(column == 0 ? 3 : 2);
            figure->SetLineType(column == 0 ? 0 : static_cast<std::uint8_t>(1 + kind % 4));
            figure->SetFrameColor(column == 0 ? 0x000000 : 0x0000C0);
            if (kind == FigureLines)
                figure->SetLineDirection(column == 0 ? LineHorizontal | LineVertical
                                                     : LineDiagonalDown | LineDiagonalUp);
            if (kind == FigureRoundRect)
                figure->SetDiameter(1, 2);
            if (kind == FigureSector)
                figure->SetSectorDir(static_cast<std::uint8_t>(column * 3));
            if (kind == FigureRectangle || kind == FigureEllipse) {
                figure->SetBack(1);
                figure->SetColor1(0xC0E0FF);
            }
            if (kind == FigureRoundRect || kind == FigureDiamond || kind == FigureSector) {
                figure->SetBack(1);
                figure->SetGradation(1);
                figure->SetColor1(0xFF8040);
                figure->SetColor2(0xFFFFFF);
                figure->SetAngle(column == 0 ? 0 : 45);
            }
            parts.push_back(std::move(figure));
        }
    }
    return std::make_unique<SampleGroup>(std::move(parts));
}

// A contact card as a QR code in dark blue on light yellow, and a prepared mail turned upside
// down.
std::unique_ptr<TDrawRect> qrCodes() {
    programState().ExeFolder = buildProgramFolder();
    auto card = std::make_unique<TQRCodeRect>();
    card->WorkFolder = QDir::tempPath() + QStringLiteral("/");
    card->SetKind(TQRCodeRect::MeCard);
    card->Name = ansiFromUtf8("見本,太郎");
    card->Kana = ansiFromUtf8("ミホン タロウ");
    card->SetTel(0, AnsiString::fromAscii("03-1234-5678"));
    card->SetMail(0, AnsiString::fromAscii("taro@example.jp"));
    card->SetForeColor(0x803000);
    card->SetBackColor(0xE0FFFF);
    card->SetRect({60, 60, 0, 0});
    card->UpdateCache(true);
    auto mail = std::make_unique<TQRCodeRect>();
    mail->WorkFolder = card->WorkFolder;
    mail->SetKind(TQRCodeRect::MatMsg);
    mail->MailTo = AnsiString::fromAscii("info@example.jp");
    mail->Subject = ansiFromUtf8("お問い合わせ");
    mail->SetModuleSize(2);
    mail->SetUpsideDown(1);
    mail->SetRect({220, 300, 0, 0});
    mail->UpdateCache(true);
    std::vector<std::unique_ptr<TDrawRect>> parts;
    parts.push_back(std::move(card));
    parts.push_back(std::move(mail));
    return std::make_unique<SampleGroup>(std::move(parts));
}

// A landscape drawn here: sky, sun and hills, so every part of the mask shows something.
QImage sampleLandscape() {
    QImage picture(320, 240, QImage::Format_RGB888);
    QPainter canvas(&picture);
    QLinearGradient sky(0, 0, 0, 240);
    sky.setColorAt(0, QColor(70, 130, 220));
    sky.setColorAt(1, QColor(200, 230, 255));
    canvas.fillRect(picture.rect(), sky);
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(QColor(255, 200, 40));
    canvas.drawEllipse(QPoint(230, 70), 36, 36);
    canvas.setBrush(QColor(60, 150, 60));
    canvas.drawEllipse(QRect(-80, 150, 300, 180));
    canvas.setBrush(QColor(30, 110, 50));
    canvas.drawEllipse(QRect(120, 170, 300, 160));
    return picture;
}

// A flower on a background colour.
QImage sampleFlower(const QColor& background) {
    QImage picture(160, 160, QImage::Format_RGB888);
    picture.fill(background);
    QPainter canvas(&picture);
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(QColor(240, 90, 120));
    for (int petal = 0; petal < 6; ++petal) {
        canvas.save();
        canvas.translate(80, 80);
        canvas.rotate(petal * 60);
        canvas.drawEllipse(QRect(-18, -70, 36, 60));
        canvas.restore();
    }
    canvas.setBrush(QColor(250, 210, 60));
    canvas.drawEllipse(QPoint(80, 80), 20, 20);
    return picture;
}

// A picture seen through the heart mask (placed a little off centre), one with a transparent
// colour in a thin frame, and the landscape plain.
std::unique_ptr<TDrawRect> pictureMasks() {
    FreeMaskFiles();
    AddEditorMaskFiles(buildProgramFolder());
    std::vector<std::unique_ptr<TDrawRect>> parts;
    const TGraphic landscape = sampleLandscape();
    auto heart = std::make_unique<TIllustRect>();
    heart->SetPicture(&landscape);
    heart->SetDpi(96);
    heart->SetRect({30, 30, 350, 270});
    heart->SetShapeIndex(0);
    heart->SetPlacementScreenRect({60, 40, 320, 260});
    parts.push_back(std::move(heart));
    // Magenta is the colour the sample makes transparent.
    const TGraphic flower = sampleFlower(QColor(255, 0, 255));
    auto keyed = std::make_unique<TIllustRect>();
    keyed->SetPicture(&flower);
    keyed->SetRect({30, 300, 190, 460});
    keyed->SetTransparentColor(0xFF00FF);
    keyed->GetFrame().SetBorder(1);
    keyed->GetFrame().SetBorderColor(0x404040);
    keyed->GetFrame().SetFill(1);
    keyed->GetFrame().SetFillColor(0xD0F0FF);
    parts.push_back(std::move(keyed));
    auto plain = std::make_unique<TIllustRect>();
    plain->SetPicture(&landscape);
    plain->SetRect({210, 300, 350, 405});
    plain->Flip(1);
    parts.push_back(std::move(plain));
    return std::make_unique<SampleGroup>(std::move(parts));
}

// The page background shown as a page object: it covers the whole paper on screen, as in a
// thumbnail, and the printable area on the printer. Its record is the background's.
class SampleBackground : public TDrawRect {
public:
    explicit SampleBackground(const QSize& paper) {
        const TRect page{0, 0, PaperScreenUnits(paper.width()), PaperScreenUnits(paper.height())};
        TDrawRect::SetRect(page);
        Back.SetPaperSize(paper.width(), paper.height());
        Back.SetPaintArea(page);
    }
    TBackImage& Background() { return Back; }

    // Not one of the layout objects' kinds: the background lies under all of them.
    std::uint8_t GetKind() const override { return 0xFF; }
    void SetZoom(double Value) override {
        TDrawRect::SetZoom(Value);
        Back.SetZoom(Value);
    }
    void Draw(QPainter& Canvas, int Dx, int Dy) override { Back.Draw(Canvas, Dx, Dy); }
    void Print(QPainter& Canvas, int Dx, int Dy) override { Back.Print(Canvas, Dx, Dy); }
    void PreparePrint(const QPoint& Offset, bool KeepPhysicalOffset) override {
        TDrawRect::PreparePrint(Offset, KeepPhysicalOffset);
        Back.PreparePrint(Offset, KeepPhysicalOffset, ClipSide);
    }
    void UpdateCache(bool Force) override { Back.UpdateCache(Force); }
    void LoadFromStream(ObjectRecordReader& Stream) override { Back.LoadFromStream(Stream); }
    void SaveToStream(ObjectRecordWriter& Stream) const override { Back.SaveToStream(Stream); }

private:
    TBackImage Back;
};

// A gradation from orange to light blue at 30 degrees over a postcard.
std::unique_ptr<TDrawRect> gradationBackground() {
    auto page = std::make_unique<SampleBackground>(Postcard);
    TBackImage& back = page->Background();
    back.SetMode(BackGradation);
    back.SetColor1(0x5BA0FF);
    back.SetColor2(0xFFE0C0);
    back.SetAngle(30);
    return page;
}

// A flower on light yellow tiled over a postcard at 144 dpi (28 mm a tile).
std::unique_ptr<TDrawRect> tiledBackground() {
    auto page = std::make_unique<SampleBackground>(Postcard);
    TBackImage& back = page->Background();
    back.SetMode(BackTiled);
    back.SetPicture(TGraphic(sampleFlower(QColor(255, 248, 210))));
    back.SetDpi(144);
    return page;
}

const RenderSample Samples[] = {
    {"vertical", "縦書きの見本: 漢字, 長音, 括弧, 句読点, 小書きの仮名, 欧文", PostcardId, Postcard,
     sampleLines<0>},
    {"horizontal", "横書きの見本", PostcardId, Postcard, sampleLines<1>},
    {"postcard-address", "はがきの郵便番号と縦書きの住所 (3 行)", PostcardId, Postcard,
     postcardAddress},
    {"envelope-address", "封筒の横書きの住所", EnvelopeId, Envelope, envelopeAddress},
    {"free-text", "文章: 縦書き (二重の丸枠, 中央) と横書き (枠, 行を均等に)", PostcardId, Postcard,
     freeTexts},
    {"barcode", "カスタマバーコード: 横 (10 pt) と縦 (11 pt)", PostcardId, Postcard, barcodes},
    {"qr", "QR コード: 連絡先 (色つき) とメール (逆さ)", PostcardId, Postcard, qrCodes},
    {"figures", "図形: 6 種類の実線と破線, 塗りつぶしとグラデーション", PostcardId, Postcard,
     figures},
    {"joint-names", "縦書きの宛名と連名 (敬称, 注記)", PostcardId, Postcard, jointNames},
    {"company-name", "会社の宛名: 会社名の改行, 部署, 役職, 氏名", PostcardId, Postcard,
     companyName},
    {"picture-mask", "イラスト: ハートの型抜き, 透明色 (枠と背景つき), 左右反転", PostcardId,
     Postcard, pictureMasks},
    {"sender-block", "差出人: 個人の縦書きと会社の横書き (枠, 背景)", PostcardId, Postcard,
     senderBlocks},
    {"background", "背景: 橙から水色へのグラデーション (30°)", PostcardId, Postcard,
     gradationBackground},
    {"background-tiles", "背景: 花の画像を並べて表示 (144 dpi)", PostcardId, Postcard,
     tiledBackground},
};

} // namespace

std::span<const RenderSample> RenderSamples() {
    return Samples;
}

const RenderSample* findRenderSample(const QString& name) {
    for (const RenderSample& sample : Samples) {
        if (name == QLatin1String(sample.name))
            return &sample;
    }
    return nullptr;
}
