/*
 * Builds print data documents and folders for the print data tests. writePrintDataFile uses a
 * little-endian writer to put down the kind's magic with version 600, zeros for the kind's header
 * size, a 32-bit length, the thumbnail and some trailing bytes. sampleThumbnail draws a white
 * picture with a red centre block and encodes it as JPEG at quality 90.
 */
#include "tests/printdialogs/printdata/print_data_fixture.h"

#include "base/binary_document.h"
#include "base/little_endian.h"
#include "common/app/program_state.h"
#include "layoutobjects/imaging/jpeg_image.h"
#include "printdialogs/printdata/print_data_kind.h"
#include "tests/support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

void writePrintDataFile(const QString& path, TPrintDataKind kind, const QByteArray& thumbnail,
                        std::optional<std::int32_t> length) {
    const TPrintDataKindInfo& info = printDataKindInfo(kind);
    LittleEndianWriter writer;
    writeDocumentHeader(writer, info.Magic, 600);
    writer.writeZeros(static_cast<std::size_t>(info.HeaderSize));
    // An override stores a length that disagrees with the bytes written, such as -1 or 0x7FFFFFFF.
    writer.writeInt32(length.value_or(static_cast<std::int32_t>(thumbnail.size())));
    writer.writeBytes(
        std::string_view(thumbnail.constData(), static_cast<std::size_t>(thumbnail.size())));
    writer.writeBytes("objects follow");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const std::string& bytes = writer.bytes();
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

QByteArray sampleThumbnail(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB888);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.fillRect(width / 4, height / 4, width / 2, height / 2, QColor(200, 40, 40));
    painter.end();
    return EncodeJpeg(picture, 90);
}

QString freshPrintDataFolder(TPrintDataKind kind) {
    // The data folder is set first, and the kind's folder is then made with mkpath, which leaves
    // an existing folder and its files in place.
    programState().setDataFolder(QString::fromStdString(testRootFolder()) +
                                 QStringLiteral("/Data/"));
    const QString folder = printDataFolder(kind);
    QDir().mkpath(folder);
    return folder;
}
