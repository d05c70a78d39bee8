#pragma once

#include "common/app/settings_save.h"
#include "layoutobjects/printdata/print_kinds.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class QIODevice;
class TEditorPage;
class TFigureRect;
class TSenderRect;
class TWordRect;

// The print-data files of the three editors and DrRect.def as bytes: their magic, their records,
// the thumbnail a layout carries, and the safe write of a whole file.

// The magic a print-data file of the kind begins with, as text (stored complemented).
std::string_view PrintDataMagic(TPrintDataKind kind);
// The magic of DrRect.def.
inline constexpr std::string_view FrameDefaultsMagic = "Zelmot DefaultSetting";
inline const QString FrameDefaultsFileName = QStringLiteral("DrRect.def");

inline const QString WrongFormatMessage =
    QStringLiteral("このファイルは有効な形式ではありません  ");
inline const QString DamagedFileMessage =
    QStringLiteral("このファイルは壊れているため、一部だけを読み込みました  ");

// What the header of a print-data file said, and how far the file could be read.
struct TLayoutReading {
    enum class Result { Read, WrongFormat, Damaged };
    Result result = Result::WrongFormat;
    std::int32_t FormatIndex = 0;
    std::int32_t FileVersion = 0;
    bool headerRead = false; // FormatIndex and the print target are the file's
    bool backgroundRead = false;
};

// Writes the page as a print-data file of its editor's kind: magic, version, header, the
// preview picture (JPEG bytes, may be empty), DataForm, then the frames with their z-index.
std::string WriteLayoutBytes(const TEditorPage& page, const QByteArray& thumbnailJpeg);

// Reads a print-data file of the page's kind into a page ClearLayout left empty. A wrong magic
// changes nothing. A file that ends early, whose counts or lengths go beyond its end, or with a
// record that cannot be read (a picture that does not decode) keeps what was read up to there
// and reads as Damaged; the fixed frames take the layout's DataForm whenever it was read.
// Frames come onto the page in the order of their z-index, gaps and repeats closed up in file
// order; a frame with a negative z-index stays off the page (a free one is dropped), and so
// does a fixed frame of the inactive set or a hidden one. QR codes render their pictures in
// qrFolder.
// afterHeader runs once the header is read and the frame set chosen, before any frame is read:
// the editor takes the layout's paper there, which the frames' font sizes depend on.
using TAfterLayoutHeader = std::function<void(const TLayoutReading&)>;
TLayoutReading ReadLayoutBytes(std::string_view bytes, TEditorPage& page, const QString& qrFolder,
                               const TAfterLayoutHeader& afterHeader = {});

// DrRect.def: magic, version, the default text and figure, and the designer's sender block.
std::string WriteFrameDefaultsBytes(const TWordRect& text, const TFigureRect& figure,
                                    const TSenderRect* senderBlock);
enum class TFrameDefaultsReading { WrongFormat, WithoutSenderBlock, WithSenderBlock, Damaged };
// Reads what the file holds; a damaged tail keeps the records read before it.
TFrameDefaultsReading ReadFrameDefaultsBytes(std::string_view bytes, TWordRect& text,
                                             TFigureRect& figure, TSenderRect* senderBlock);

// The size of the preview picture of a paper (0.1 mm) in a box of box pixels: the paper in
// 96-dpi pixels, scaled to fit, rounded with ties to even.
QSize ThumbnailSize(std::int32_t paperWidth, std::int32_t paperHeight, int box);

// Writes bytes to path so that the old file is replaced only by a complete new one: the bytes
// go to a temporary file in the same folder (created when missing), and only after they were
// all written and flushed does it take the path's place. On any failure the temporary file is
// removed and the old file is left as it was. A stale "$$" backup beside path is removed after
// a successful save and never put back. Write is how the bytes reach the device (tests inject
// a failure); false when anything failed.
using TDeviceWrite = std::function<bool(QIODevice&, std::string_view)>;
bool WriteFileSafely(const QString& path, std::string_view bytes, const TDeviceWrite& write = {});

class QWidget;

// The page drawn to fit a box of box pixels (200 for the file's preview picture): the paper
// picture of the address layout editor, then the frames from the bottom up at the box's scale.
QImage RenderThumbnail(TEditorPage& page, int box);

// Saves the page to path with its preview picture. On success the layout is no longer modified
// and keeps path as its file name when it had none; on failure "保存できませんでした  " is
// shown (stop icon, centred on owner), the old file stays and Modified stays set.
bool SaveLayoutFile(TEditorPage& page, const QString& path, QWidget* owner,
                    const TDeviceWrite& write = {});

// The largest print-data file read; a bigger one is not a layout.
inline constexpr qint64 MaxLayoutFileBytes = qint64{64} * 1024 * 1024;

// Reads the print-data file at path into a page ClearLayout left empty. A wrong magic (or a
// file too big to be a layout) shows the wrong-format message and gives false with the page
// left empty; a damaged file keeps what was read and says so. Either way read, the page takes
// path as its file name and is open and unmodified. A file that cannot be opened raises
// EInOutError for the application's error report.
bool LoadLayoutFile(TEditorPage& page, const QString& path, QWidget* owner, const QString& qrFolder,
                    TLayoutReading* reading = nullptr, const TAfterLayoutHeader& afterHeader = {});
