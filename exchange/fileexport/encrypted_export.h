#pragma once

#include "exchange/fileexport/crypt_sfx_binding.h"

#include <QString>
#include <QTemporaryDir>
#include <functional>

class QWidget;

// What the encrypted export does around the packing library: the parameter block and the name
// buffer, the private folder that holds the readable text while it exists, and the product put
// in place of the chosen file.

// The longest folder path or file name, in the file system's bytes, that fits its area.
inline constexpr int CryptSfxMaxPathBytes = 255;

// The chosen name of the self-extracting file with the extension ".exe": an existing extension
// is replaced, a missing one appended. FilterIndex is that of the save dialog, which has one.
QString WithExeExtension(const QString& Name, int FilterIndex);

// Whether the temporary folder and the text's name fit the block and the buffer.
bool fitsCryptSfxAreas(const QString& temporaryFolder, const QString& textName);
// Zeroed, then the password (ASCII letters and digits, at most 16) and a NUL at 40, int32 1 at
// 84, the folder (ending with "/") and a NUL at 88. Paths in the file system's bytes.
CryptSfxParameterBlock makeCryptSfxParameterBlock(const QString& password,
                                                  const QString& temporaryFolder);
// Zeroed, then the text's file name and a NUL.
CryptSfxNameBuffer makeCryptSfxNameBuffer(const QString& textName);

// The folder in which one encrypted export writes its readable text: private to the user
// (0700), in the local temporary folder, never beside the chosen file, and removed with
// everything in it when this object goes, whatever path the export takes.
class EncryptedExportFolder {
public:
    explicit EncryptedExportFolder(const QString& chosenPath);
    EncryptedExportFolder(const EncryptedExportFolder&) = delete;
    EncryptedExportFolder& operator=(const EncryptedExportFolder&) = delete;

    // False when the folder could not be made or its paths do not fit the library's areas.
    bool isUsable() const;
    QString folder() const;   // ends with "/"
    QString textName() const; // the chosen file's base name with ".txt"
    QString textPath() const;
    QString productPath() const; // what the library leaves: the text's name with ".exe"

private:
    QTemporaryDir directory_;
    QString baseName_;
};

// The library folder, the owner window, and what a test puts in place of the final copy.
struct SelfExtractingTarget {
    QString libraryFolder; // ends with "/"
    QWidget* owner = nullptr;
    QString chosenPath;
};

// Packs the folder's text under password and puts the product at the chosen path. The failures
// are shown (disk full, the library's code, a product that could not be put in place) and
// answer false; true only when the chosen file is the new product.
bool makeSelfExtractingFile(const SelfExtractingTarget& target, const QString& password,
                            const EncryptedExportFolder& folder);

// The texts of the messages.
QString cryptSfxDiskFullText();
QString cryptSfxFailureText(std::int32_t resultCode);
QString cryptSfxCopyFailureText();
