/*
 * Converts between the paper numbers in printer descriptions and Qt's QPageSize, with sizes kept
 * in tenths of a millimetre; userSizePaper gives the id-256 entry, which has no size of its own.
 */
#include "platform/printing/printer_description.h"

#include "platform/printing/dev_mode.h"

#include <cmath>

namespace {

// Rounds to the nearest tenth, so A4's 210 by 297 mm becomes 2100 by 2970.
QSize tenthsOfMillimetre(const QSizeF& millimetres) {
    return QSize(static_cast<int>(std::lround(millimetres.width() * 10)),
                 static_cast<int>(std::lround(millimetres.height() * 10)));
}

} // namespace

QPageSize pageSizeOf(std::int16_t paperId, QSize size) {
    if (paperId != PaperUser) {
        const QPageSize::PageSizeId id = QPageSize::id(paperId);
        if (id != QPageSize::Custom)
            return QPageSize(id);
    }
    // A size of 1000 by 1500 tenths becomes an exact 100 by 150 mm custom page, with no snapping
    // to a nearby standard size.
    return QPageSize(QSizeF(size.width() / 10.0, size.height() / 10.0), QPageSize::Millimeter,
                     QString(), QPageSize::ExactMatch);
}

PaperInfo paperOf(const QPageSize& pageSize, std::int16_t fallbackId) {
    const int windowsId = pageSize.windowsId();
    // A windowsId of 0 or less, or 256 and above, is not taken as the id, so the fallback is used.
    const std::int16_t id =
        windowsId > 0 && windowsId < PaperUser ? static_cast<std::int16_t>(windowsId) : fallbackId;
    return PaperInfo{id, pageSize.name(), tenthsOfMillimetre(pageSize.size(QPageSize::Millimeter))};
}

PaperInfo userSizePaper() {
    return PaperInfo{PaperUser, QStringLiteral("ユーザー定義サイズ"), QSize()};
}
