#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

// What the QR-code dialog of the web-map link decides: the link of an address, the code size
// and its settings key, and the symbol's picture.
class TQRCodeMapRules {
public:
    static constexpr int MinSize = 1;
    static constexpr int MaxSize = 5;
    static constexpr int DefaultSize = 3;

    // The mobile map site's link service, our own choice of host.
    static constexpr char LinkPage[] = "http://mobile-map.example.jp/link.cgi";

    // The link that opens the map of the address: LinkPage + "?W=D&ZM=11&ADDR=" + the address
    // in the Shift-JIS form encoding.
    static QByteArray Link(const QString& Address);

    // [QRMAP] Size of the settings file: a stored value outside 1 to 5 reads as 3.
    static int LoadSize();
    static void SaveSize(int Size);

    // The size that the edit's text names when the user leaves it: trimmed, only ASCII digits,
    // within 1 to 5; nothing otherwise (the edit shows the previous size again).
    static std::optional<int> TypedSize(const QString& Text);
    // The size after a key in the edit (Up and Down 1, Page Up and Page Down 10, limited to
    // 1 to 5); nothing for any other key.
    static std::optional<int> SteppedSize(int Size, int Key);

    // The symbol of the link, dark modules on white with a quiet zone of four modules, each
    // module Size pixels square; a null picture when the code control cannot make it.
    static QImage Symbol(const QByteArray& Link, int Size);
};
