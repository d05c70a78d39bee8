// Writes the sample operation guide: every page prints its own page index large enough to read
// on a screenshot, so a test or a person sees at once which page the viewer shows.
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>

namespace {

// Enough pages for every help context in use plus the guide's leading pages.
constexpr int GuidePages = 120;

void writePage(QPainter& painter, const QRect& area, int index) {
    QFont heading = painter.font();
    heading.setPixelSize(area.height() / 30);
    painter.setFont(heading);
    painter.drawText(area.adjusted(0, 0, 0, -area.height() / 2), Qt::AlignCenter,
                     QStringLiteral("Moxtiel2017 Ver.21.5 操作ガイド"));
    heading.setPixelSize(area.height() / 10);
    painter.setFont(heading);
    painter.drawText(area, Qt::AlignCenter, QStringLiteral("ページ %1").arg(index));
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: guide_writer OUTPUT.pdf\n");
        return 2;
    }
    QPdfWriter writer(QString::fromLocal8Bit(argv[1]));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(72);
    writer.setTitle(QStringLiteral("Moxtiel2017 Ver.21.5 操作ガイド"));
    QPainter painter(&writer);
    if (!painter.isActive()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    for (int index = 0; index < GuidePages; ++index) {
        if (index > 0)
            writer.newPage();
        writePage(painter, painter.viewport(), index);
    }
    return painter.end() ? 0 : 1;
}
