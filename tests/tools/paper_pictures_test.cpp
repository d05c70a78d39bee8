#include "tools/commondata/paper_catalogue_writer.h"

#include "base/cp932_codec.h"
#include "layoutobjects/objects/pos_rect.h"
#include "layoutobjects/paperformats/paper_catalogues.h"
#include "tests/support/test_environment.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

// Frame rectangles are 96-dpi pixels of the piece.
constexpr double MillimetresPerFramePixel = 25.4 / 96.0;
// How far a recipient postal-code frame edge may lie from the box edge it belongs on.
constexpr double FrameTolerance = 0.2;
// How far a drawn box edge may lie from where the postal code object's pitches put it.
constexpr double PitchTolerance = 0.1;
// A row with red along at least this length is crossed by the top edge of the row of boxes.
constexpr double BoxRowMinimum = 35.0;
// How far below the boxes' top edge the vertical box edges are looked for (clear of the dash).
constexpr double EdgeRowDepth = 2.0;
constexpr int BoxCount = 7;

// How much redder than the papers and the pale lottery strip a pixel is, 0 for those; it grows
// with the pen's share of an antialiased pixel, so that edges are found between pixels.
double redWeight(QRgb pixel) {
    const double redness = qRed(pixel) - (qGreen(pixel) + qBlue(pixel)) / 2.0;
    return std::max(0.0, redness - 30.0);
}

// The weighted centres of the runs of non-zero weights, each the position of a pixel's centre
// times `scale`.
std::vector<double> runCentres(const std::vector<double>& weights, double scale) {
    std::vector<double> centres;
    double sum = 0;
    double moment = 0;
    for (std::size_t i = 0; i <= weights.size(); ++i) {
        const double weight = i < weights.size() ? weights[i] : 0.0;
        if (weight > 0) {
            sum += weight;
            moment += weight * (static_cast<double>(i) + 0.5);
        } else if (sum > 0) {
            centres.push_back(moment / sum * scale);
            sum = moment = 0;
        }
    }
    return centres;
}

// The postal-code boxes as a paper picture shows them, in millimetres of the piece: the editor
// stretches the picture over the whole piece.
struct DrawnBoxes {
    double top = 0;
    double bottom = 0;
    std::vector<double> lefts;
    std::vector<double> rights;
};

// The first row crossed by the top edge of the boxes, found by the length of red along it.
std::optional<int> firstBoxRow(const QImage& picture, double mmPerPixelX) {
    for (int y = 0; y < picture.height(); ++y) {
        int red = 0;
        for (int x = 0; x < picture.width(); ++x)
            red += redWeight(picture.pixel(x, y)) > 0 ? 1 : 0;
        if (red * mmPerPixelX >= BoxRowMinimum)
            return y;
    }
    return std::nullopt;
}

std::vector<double> redCentresAlongRow(const QImage& picture, int y, double mmPerPixel) {
    std::vector<double> weights(static_cast<std::size_t>(picture.width()));
    for (int x = 0; x < picture.width(); ++x)
        weights[static_cast<std::size_t>(x)] = redWeight(picture.pixel(x, y));
    return runCentres(weights, mmPerPixel);
}

std::vector<double> redCentresAlongColumn(const QImage& picture, int x, double mmPerPixel) {
    std::vector<double> weights(static_cast<std::size_t>(picture.height()));
    for (int y = 0; y < picture.height(); ++y)
        weights[static_cast<std::size_t>(y)] = redWeight(picture.pixel(x, y));
    return runCentres(weights, mmPerPixel);
}

// The vertical edges are read along a row just below the top edge, the horizontal ones down
// the middle of every box (and averaged).
std::optional<DrawnBoxes> measureBoxes(const QImage& picture, const TPaperFormatRec& format) {
    const double mmPerPixelX = format.Width / 10.0 / picture.width();
    const double mmPerPixelY = format.Height / 10.0 / picture.height();
    const std::optional<int> topRow = firstBoxRow(picture, mmPerPixelX);
    if (!topRow)
        return std::nullopt;
    const int edgeRow = *topRow + static_cast<int>(EdgeRowDepth / mmPerPixelY);
    if (edgeRow >= picture.height())
        return std::nullopt;
    const std::vector<double> edges = redCentresAlongRow(picture, edgeRow, mmPerPixelX);
    if (edges.size() < 2 * BoxCount)
        return std::nullopt;
    DrawnBoxes boxes;
    // The boxes are the right-most red edges; the stamp's place may show further left.
    for (auto edge = edges.end() - 2 * BoxCount; edge != edges.end(); edge += 2) {
        boxes.lefts.push_back(edge[0]);
        boxes.rights.push_back(edge[1]);
        const int middle = static_cast<int>((edge[0] + edge[1]) / 2.0 / mmPerPixelX);
        const std::vector<double> across = redCentresAlongColumn(picture, middle, mmPerPixelY);
        if (across.size() < 2)
            return std::nullopt;
        boxes.top += across[0] / BoxCount;
        boxes.bottom += across[1] / BoxCount;
    }
    return boxes;
}

// The catalogue and paper pictures as the build writes them into the program folder's Common/,
// read back as the print editors read them.
class WrittenPaperCatalogue : public testing::Test {
protected:
    static void SetUpTestSuite() {
        exeFolder = QString::fromStdString(testRootFolder());
        const QDir common(QDir(exeFolder).filePath("Common"));
        QDir().mkpath(common.path());
        writePaperCatalogue(QDir(ZELMOT_COMMON_DIR), common);
        catalogue = readLayoutCatalogue(layoutCataloguePath(exeFolder));
    }

    // Every catalogue record with a paper picture, with its picture's boxes as drawn.
    static std::vector<std::pair<TPaperFormatRec, DrawnBoxes>> picturedPapers() {
        std::vector<std::pair<TPaperFormatRec, DrawnBoxes>> papers;
        for (const TPaperFormatRec& format : catalogue.Content.Formats) {
            if (format.PaperImage.empty())
                continue;
            SCOPED_TRACE(nameOf(format).toStdString());
            const QString path = findPaperPicture(exeFolder, format.PaperImage.text());
            const QImage picture(path, "BMP");
            EXPECT_FALSE(picture.isNull()) << "no picture at " << path.toStdString();
            const std::optional<DrawnBoxes> boxes =
                picture.isNull() ? std::nullopt : measureBoxes(picture, format);
            EXPECT_TRUE(boxes.has_value()) << "no seven postal-code boxes in the picture";
            if (boxes)
                papers.emplace_back(format, *boxes);
        }
        return papers;
    }

    static QString nameOf(const TPaperFormatRec& format) {
        return toWide(format.Name.text()) + QStringLiteral(" direction %1").arg(format.Direction);
    }

    static inline QString exeFolder;
    static inline CatalogueFile<TLayoutCatalogue> catalogue;
};

TEST_F(WrittenPaperCatalogue, PictureBoxesStandAtThePostalCodeObjectsPitches) {
    ASSERT_EQ(catalogue.Reading, CatalogueReading::Read);
    const auto& pitches = PostalBoxPitches[0];
    const auto papers = picturedPapers();
    ASSERT_FALSE(papers.empty());
    for (const auto& [format, boxes] : papers) {
        SCOPED_TRACE(nameOf(format).toStdString());
        double offset = 0;
        for (std::size_t i = 0; i < BoxCount; ++i) {
            EXPECT_NEAR(boxes.lefts[i] - boxes.lefts[0], offset, PitchTolerance) << "box " << i;
            EXPECT_NEAR(boxes.rights[i] - boxes.lefts[i], PostalBoxWidths[0] / 10.0, PitchTolerance)
                << "box " << i;
            offset += pitches[i] / 10.0;
        }
    }
}

TEST_F(WrittenPaperCatalogue, RecipientPostalCodeFramesLieOnThePictureBoxes) {
    ASSERT_EQ(catalogue.Reading, CatalogueReading::Read);
    for (const auto& [format, boxes] : picturedPapers()) {
        SCOPED_TRACE(nameOf(format).toStdString());
        ASSERT_GT(format.FrameCount, 0);
        std::vector<TRect> postalFrames = {format.Frames[0]};
        if (format.IndividualFrameCount > 0)
            postalFrames.push_back(format.IndividualFrames[0]);
        for (const TRect& frame : postalFrames) {
            EXPECT_NEAR(frame.Left * MillimetresPerFramePixel, boxes.lefts.front(), FrameTolerance);
            EXPECT_NEAR(frame.Right * MillimetresPerFramePixel, boxes.rights.back(),
                        FrameTolerance);
            EXPECT_NEAR(frame.Top * MillimetresPerFramePixel, boxes.top, FrameTolerance);
            EXPECT_NEAR(frame.Bottom * MillimetresPerFramePixel, boxes.bottom, FrameTolerance);
        }
    }
}

} // namespace
