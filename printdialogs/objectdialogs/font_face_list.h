#pragma once

#include <QListWidget>
#include <cstdint>

// The face list of the font dialogs: the screen's faces of the Western and Shift-JIS character
// sets without vertical "@" faces, sorted, each entry keeping its character set.
class TFontFaceList : public QListWidget {
public:
    explicit TFontFaceList(QWidget* parent = nullptr);

    // Selects the first entry that names Face's family (under any of the family's names),
    // else the installed face that draws it (a Windows face a layout names), or the first
    // entry when there is neither.
    void SelectFace(const QString& face);
    std::uint8_t CharsetAt(int row) const;
    QString FaceAt(int row) const;
};

// What the label beside "書体：" shows for a character set: "欧文" for the Western set,
// "日本語" for Shift-JIS, nothing for any other (the label then keeps its text).
QString CharsetCaption(std::uint8_t charset);
