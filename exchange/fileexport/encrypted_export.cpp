/*
 * Lays out the parameter block and the name buffer that DCSXCreate reads, and runs one encrypted
 * export through the library. packText wraps a single call in its own load and release.
 * makeSelfExtractingFile turns the result code into a message, or copies the product over the
 * chosen file. Every path comes from one EncryptedExportFolder, so the text, the product and the
 * folder handed to the library all lie in the same temporary directory.
 */
#include "exchange/fileexport/encrypted_export.h"

#include "base/file_replace.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/bindings/library_binding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

namespace {

// Byte offsets in the 344-byte block: the password area runs from 40 to 83, so the int32 mode sits
// right after it at 84. The folder takes the 256 bytes from 88 to the end, which is 255 bytes and
// a NUL.
constexpr std::size_t PasswordOffset = 40;
constexpr std::size_t PasswordAreaSize = 44;
constexpr std::size_t ModeOffset = 84;
constexpr std::size_t FolderOffset = 88;
constexpr std::int32_t PackMode = 1;

// Only the text's bytes are copied; the terminating NUL is whatever zero the caller left in the
// area. Example: 50 password bytes with a room of 44 copy 43 bytes, and byte 83 stays 0.
template <std::size_t Size>
void putText(std::array<std::uint8_t, Size>& area, std::size_t offset, std::size_t room,
             const QByteArray& bytes) {
    // Always leaves room for the NUL, so an overlong text is cut, never run past its area.
    const std::size_t size =
        std::min<std::size_t>(static_cast<std::size_t>(bytes.size()), room - 1);
    std::memcpy(area.data() + offset, bytes.constData(), size);
}

void showStop(QWidget* owner, const QString& text) {
    AppMessageBox(owner, text, QString::fromUtf8(ProductTitle), MessageBoxFlags::Stop);
}

// Writes the product under a temporary name beside the chosen file and renames it into
// place, so the chosen file is either the whole product or left as it was.
bool putProductInPlace(const QString& productPath, const QString& chosenPath) {
    // A product the library did not leave, or one that cannot be read, answers false before the
    // chosen file is touched.
    QFile product(productPath);
    if (!product.open(QIODevice::ReadOnly))
        return false;
    // Owner-only like every export, set before the file takes its name, so that it is never
    // open to others, not even for a moment, and an older file's wider permissions do not stay.
    FileReplaceOptions options;
    options.permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    return replaceFileWith(
        chosenPath, [&product](QIODevice& target) { return copyDeviceContents(product, target); },
        options);
}

std::int32_t packText(const SelfExtractingTarget& target, const QString& password,
                      const EncryptedExportFolder& folder) {
    const CryptSfxParameterBlock block = makeCryptSfxParameterBlock(password, folder.folder());
    const CryptSfxNameBuffer names = makeCryptSfxNameBuffer(folder.textName());
    // A failed load has shown its message; the call then answers 103.
    LoadCryptSfxLibrary(target.libraryFolder);
    const std::int32_t result = CallDCSXCreate(block, names, target.owner);
    // Released whatever the load answered, because the load takes a reference even when it fails;
    // each export leaves the count where it found it.
    ReleaseCryptSfxLibrary();
    return result;
}

} // namespace

// Only the last suffix is replaced: "list.csv" becomes "list.exe", "list" becomes "list.exe", and
// "a.tar.gz" becomes "a.tar.exe".
QString WithExeExtension(const QString& Name, int /*FilterIndex*/) {
    const QFileInfo info(Name);
    const QString suffix = info.suffix();
    const QString stem = suffix.isEmpty() ? Name : Name.left(Name.size() - suffix.size() - 1);
    return stem + QStringLiteral(".exe");
}

// Both limits are 255 bytes so that a NUL still fits: the folder area and the name buffer each
// hold 256 bytes.
bool fitsCryptSfxAreas(const QString& temporaryFolder, const QString& textName) {
    return QFile::encodeName(temporaryFolder).size() <= CryptSfxMaxPathBytes &&
           QFile::encodeName(textName).size() <= CryptSfxMaxPathBytes;
}

CryptSfxParameterBlock makeCryptSfxParameterBlock(const QString& password,
                                                  const QString& temporaryFolder) {
    // The value-initialised block starts as all zeros, which supplies every NUL and every unused
    // byte.
    CryptSfxParameterBlock block{};
    // The password is limited to ASCII letters and digits, so its Latin-1 bytes are its ASCII
    // bytes.
    putText(block, PasswordOffset, PasswordAreaSize, password.toLatin1());
    // Written byte by byte in little-endian order whatever the host order is: 1 becomes 01 00 00
    // 00 at offsets 84 to 87.
    for (std::size_t i = 0; i < sizeof PackMode; ++i)
        block[ModeOffset + i] = static_cast<std::uint8_t>(PackMode >> (8 * i));
    putText(block, FolderOffset, CryptSfxParameterBlockSize - FolderOffset,
            QFile::encodeName(temporaryFolder));
    return block;
}

CryptSfxNameBuffer makeCryptSfxNameBuffer(const QString& textName) {
    CryptSfxNameBuffer names{};
    putText(names, 0, CryptSfxNameBufferSize, QFile::encodeName(textName));
    return names;
}

// QTemporaryDir replaces the XXXXXX with characters of its own. completeBaseName drops only the
// last suffix, so "/d/list.v2.csv" gives "list.v2", the text "list.v2.txt" and the product
// "list.v2.exe".
EncryptedExportFolder::EncryptedExportFolder(const QString& chosenPath)
    : directory_(QDir::tempPath() + QStringLiteral("/zelmot-export-XXXXXX")),
      baseName_(QFileInfo(chosenPath).completeBaseName()) {}

// An empty base name would make the text's name just ".txt", so it counts as unusable, along with
// a directory that could not be made.
bool EncryptedExportFolder::isUsable() const {
    return directory_.isValid() && !baseName_.isEmpty() && fitsCryptSfxAreas(folder(), textName());
}

QString EncryptedExportFolder::folder() const {
    return directory_.path() + QLatin1Char('/');
}

QString EncryptedExportFolder::textName() const {
    return baseName_ + QStringLiteral(".txt");
}

QString EncryptedExportFolder::textPath() const {
    return folder() + textName();
}

QString EncryptedExportFolder::productPath() const {
    return folder() + baseName_ + QStringLiteral(".exe");
}

bool makeSelfExtractingFile(const SelfExtractingTarget& target, const QString& password,
                            const EncryptedExportFolder& folder) {
    const std::int32_t result = packText(target, password, folder);
    // The disk-full code is tested before any other, so it gets its own text. Any other non-zero
    // code, 103 included, is shown as its number, for example "RC = 103".
    if (result == CryptSfxResult::DiskFull) {
        showStop(target.owner, cryptSfxDiskFullText());
        return false;
    }
    if (result != CryptSfxResult::Packed) {
        showStop(target.owner, cryptSfxFailureText(result));
        return false;
    }
    // Reached only after Packed, so an unpacked product is never copied over the chosen file.
    if (!putProductInPlace(folder.productPath(), target.chosenPath)) {
        showStop(target.owner, cryptSfxCopyFailureText());
        return false;
    }
    return true;
}

QString cryptSfxDiskFullText() {
    return QStringLiteral("空き容量が足りなかったため出力できませんでした  ");
}

QString cryptSfxFailureText(std::int32_t resultCode) {
    return QStringLiteral("暗号化出力に失敗しました  \r\nRC = ") + QString::number(resultCode) +
           QStringLiteral("  ");
}

QString cryptSfxCopyFailureText() {
    return QStringLiteral("暗号化出力に失敗しました  ");
}
