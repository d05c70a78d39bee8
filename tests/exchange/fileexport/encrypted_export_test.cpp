/*
 * Checks the export to a password-protected self-extracting file from end to end. The chosen name
 * gets an .exe extension, the fixed-size parameter block and name buffer are laid out and bounded,
 * a private temporary folder holds the readable text and is removed on each way out shown, and the
 * packing library is loaded and released by count. Packing goes through EncryptedExportFolder,
 * which names the text and product paths, then makeSelfExtractingFile, which packs the text with
 * the password and puts the product at the chosen path. Failures are checked through the recorded
 * message boxes, and success by running the product and comparing the restored bytes.
 */
#include "exchange/fileexport/encrypted_export.h"

#include "tests/exchange/fileexport/self_extracting_restore.h"
#include "tests/support/hex_bytes.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace {

// Renders a raw byte area in the spaced hex form hexBytes gives, so an area of the block can be
// compared with a literal such as "01 00 00 00".
std::string areaHex(const std::uint8_t* data, std::size_t size) {
    return hexBytes(std::string_view(reinterpret_cast<const char*>(data), size));
}

// Returns true for a size of 0 as well, since the loop then never runs.
bool allZero(const std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        if (data[i] != 0)
            return false;
    return true;
}

QString programLibraryFolder() {
    return QString::fromStdString(programFolder());
}

// A Shift-JIS text with a My Number, as the export writes it.
QByteArray shiftJisText() {
    // "山田,123456789012" in Shift-JIS, CR LF, and a byte pair whose second byte is "\".
    return QByteArray::fromHex("8E52 9363 2C 313233343536373839303132 0D0A 835C 0D0A");
}

// An ASSERT failing inside this void helper ends only the helper, not the test that called it.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Only the last extension is replaced, and its case is lowered: "book.2026.csv" keeps ".2026",
// ".EXE" becomes ".exe", and a dot in a folder name such as "/d.v1" is not taken for an extension.
TEST(ChooseEncryptedFile, TheChosenNameGetsTheExeExtension) {
    const std::pair<QString, QString> cases[] = {
        {"/d/アドレス帳", "/d/アドレス帳.exe"}, {"/d/アドレス帳.txt", "/d/アドレス帳.exe"},
        {"/d/book.EXE", "/d/book.exe"},         {"/d/book.2026.csv", "/d/book.2026.exe"},
        {"/d.v1/book", "/d.v1/book.exe"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(WithExeExtension(name, 1), expected) << name.toStdString();
}

// The block has fixed offsets. The password starts at byte 40 with a terminating zero, a 32-bit
// little-endian 1 sits at byte 84, and the folder starts at byte 88 with its zero. Every other
// byte must stay zero, so a stray write anywhere in the block shows up.
TEST(CryptSfxAreas, ParameterBlockHoldsPasswordModeAndFolderAndZerosElsewhere) {
    const CryptSfxParameterBlock block = makeCryptSfxParameterBlock("abcd1234", "/t/");
    EXPECT_EQ(areaHex(block.data() + 40, 9), "61 62 63 64 31 32 33 34 00");
    EXPECT_EQ(areaHex(block.data() + 84, 4), "01 00 00 00");
    EXPECT_EQ(areaHex(block.data() + 88, 4), "2F 74 2F 00");
    EXPECT_TRUE(allZero(block.data(), 40));
    EXPECT_TRUE(allZero(block.data() + 49, 84 - 49));
    EXPECT_TRUE(allZero(block.data() + 92, block.size() - 92));
}

// The name is stored as its UTF-8 bytes and the rest of the buffer stays zero, so the bytes after
// the name end it.
TEST(CryptSfxAreas, NameBufferHoldsTheFileSystemBytesOfTheName) {
    const CryptSfxNameBuffer names = makeCryptSfxNameBuffer(QStringLiteral("アドレス帳.txt"));
    const QByteArray expected = QStringLiteral("アドレス帳.txt").toUtf8();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(names.data()), expected.size()), expected);
    EXPECT_TRUE(allZero(names.data() + expected.size(), names.size() - expected.size()));
}

// Each argument is limited by its byte length, not its character count: 255 ASCII letters fit and
// 256 do not.
TEST(CryptSfxAreas, PathsLongerThan255BytesDoNotFit) {
    const QString fits(255, QChar('a'));
    const QString tooLong(256, QChar('a'));
    // 85 three-byte characters are 255 bytes, one more is 258.
    const QString wideFits(85, QChar(0x3042));
    const QString wideTooLong(86, QChar(0x3042));
    EXPECT_TRUE(fitsCryptSfxAreas(fits, fits));
    EXPECT_TRUE(fitsCryptSfxAreas(wideFits, wideFits));
    EXPECT_FALSE(fitsCryptSfxAreas(tooLong, "a.txt"));
    EXPECT_FALSE(fitsCryptSfxAreas("/t/", wideTooLong));
    // Even if asked to, the block never runs past its end.
    const CryptSfxParameterBlock block = makeCryptSfxParameterBlock("abcd1234", QString(400, 'x'));
    // Even with a 400-character folder the final byte of the block is still zero, so the truncated
    // folder text keeps a terminator.
    EXPECT_EQ(block.back(), 0);
}

// The temporary folder lies outside the chosen folder with owner-only rwx. When the exception
// unwinds, its destructor removes it together with the text written in it, and the chosen folder
// is left empty.
TEST(EncryptedExportFolder, IsPrivateOutsideTheChosenFolderAndGoneAfterAnException) {
    QTemporaryDir chosen;
    const QString chosenPath = chosen.path() + QStringLiteral("/アドレス帳.exe");
    QString folder;
    try {
        EncryptedExportFolder temporary(chosenPath);
        ASSERT_TRUE(temporary.isUsable());
        folder = temporary.folder();
        EXPECT_TRUE(folder.endsWith('/'));
        EXPECT_EQ(temporary.textName(), QStringLiteral("アドレス帳.txt"));
        EXPECT_EQ(temporary.textPath(), folder + QStringLiteral("アドレス帳.txt"));
        EXPECT_EQ(temporary.productPath(), folder + QStringLiteral("アドレス帳.exe"));
        EXPECT_FALSE(folder.startsWith(chosen.path()));
        EXPECT_EQ(std::filesystem::status(folder.toStdString()).permissions(),
                  std::filesystem::perms::owner_all);
        writeBytes(temporary.textPath(), shiftJisText());
        throw std::runtime_error("export failed while writing");
    } catch (const std::runtime_error&) {
    }
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(QDir(chosen.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 0);
}

// 86 three-byte characters already make 258 bytes before ".txt" is added, which is past the
// 255-byte limit, so the folder reports itself unusable instead of truncating the name.
TEST(EncryptedExportFolder, ANameTooLongForTheBufferIsNotUsable) {
    QTemporaryDir chosen;
    const EncryptedExportFolder temporary(chosen.path() + "/" + QString(86, QChar(0x3042)) +
                                          ".exe");
    EXPECT_FALSE(temporary.isUsable());
}

// Loads are counted. Two loads give two holders, the library stays loaded until the second
// release, and a release at zero leaves the count at zero instead of going negative.
TEST(CryptSfxBinding, CountsLoadsAndUnloadsWithTheLastRelease) {
    ASSERT_EQ(LoadCryptSfxLibrary(programLibraryFolder()), 0);
    ASSERT_EQ(LoadCryptSfxLibrary(programLibraryFolder()), 0);
    EXPECT_EQ(cryptSfxLibraryHolders(), 2);
    ReleaseCryptSfxLibrary();
    EXPECT_TRUE(cryptSfxLibraryLoaded());
    ReleaseCryptSfxLibrary();
    EXPECT_FALSE(cryptSfxLibraryLoaded());
    ReleaseCryptSfxLibrary(); // at 0: nothing
    EXPECT_EQ(cryptSfxLibraryHolders(), 0);
    // With nothing loaded, a call into the library returns 103, the same code the load failures
    // below report.
    EXPECT_EQ(CallDCSXCreate({}, {}, nullptr), 103);
}

// A library that cannot be had, or a wrong one, ends in its load message and the failure
// message with 103; a library that reports a full disk in its own message; a product that
// cannot be put in place in the failure message. The readable text is gone afterwards and
// nothing is written at the chosen path.
TEST(MakeSelfExtractingFile, FailuresShowTheirMessagesAndLeaveNoText) {
    // applicationBoxFirst says whether the first box is expected to be the application's own box;
    // chosenName defaults to a file directly inside the temporary folder.
    struct Case {
        const char* name;
        QString libraryFolder;
        std::vector<QString> messages;
        bool applicationBoxFirst;
        QString chosenName = QStringLiteral("book.exe");
    };
    QTemporaryDir empty;
    const std::vector<Case> cases = {
        {"missing library",
         empty.path() + "/",
         {"DrcCryptSFX.dll LoadLibrary Error\r\nDLLのロードに失敗しました",
          cryptSfxFailureText(103)},
         true},
        {"no DCSXCreate_TC",
         QStringLiteral(FAKE_CRYPT_SFX_NO_TC_FOLDER "/"),
         {"DCSXCreate_TC (DrcCryptSFX.dll) GetProcAddress Error\r\n関数の割り当てに失敗しました",
          cryptSfxFailureText(103)},
         true},
        {"disk full",
         QStringLiteral(FAKE_CRYPT_SFX_DISK_FULL_FOLDER "/"),
         {cryptSfxDiskFullText()},
         false},
        // Packed, but the chosen folder is gone by the time the product is put in place.
        {"final copy fails",
         QStringLiteral(FAKE_CRYPT_SFX_PACKED_FOLDER "/"),
         {cryptSfxCopyFailureText()},
         false,
         QStringLiteral("gone/book.exe")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir chosen;
        const QString chosenPath = chosen.path() + "/" + c.chosenName;
        MessageBoxRecorder boxes;
        QString folderPath;
        {
            // The folder object ends at the closing brace, before the checks below, so those
            // checks see what its destructor leaves behind.
            EncryptedExportFolder folder(chosenPath);
            folderPath = folder.folder();
            writeBytes(folder.textPath(), shiftJisText());
            EXPECT_FALSE(
                makeSelfExtractingFile({c.libraryFolder, nullptr, chosenPath}, "abcd1234", folder));
        }
        // Every case must show exactly its listed texts, end in a stop box, and leave no library
        // holder, no temporary folder and no product at the chosen path.
        ASSERT_EQ(boxes.requests.size(), c.messages.size());
        for (std::size_t i = 0; i < c.messages.size(); ++i)
            EXPECT_EQ(boxes.requests[i].text, c.messages[i]);
        EXPECT_EQ(boxes.requests.front().applicationBox, c.applicationBoxFirst);
        EXPECT_EQ(boxes.requests.front().caption, QStringLiteral("Moxtiel2017 Ver.21.5"));
        EXPECT_EQ(boxes.requests.back().flags, MessageBoxFlags::Stop);
        EXPECT_EQ(cryptSfxLibraryHolders(), 0);
        EXPECT_FALSE(cryptSfxLibraryLoaded());
        EXPECT_FALSE(QFileInfo::exists(folderPath));
        EXPECT_FALSE(QFileInfo::exists(chosenPath));
    }
}

// One packed file for the restore tests: packing and each restore run the slow key derivation.
class SelfExtractingFile : public ::testing::Test {
protected:
    // Packs once for the whole suite because each pack and restore is slow. The recorder catches
    // any box packing shows, and its count is kept so the first test can require zero.
    static void SetUpTestSuite() {
        chosen_ = std::make_unique<QTemporaryDir>();
        product_ = chosen_->path() + QStringLiteral("/アドレス帳.exe");
        MessageBoxRecorder boxes;
        EncryptedExportFolder folder(product_);
        writeBytes(folder.textPath(), shiftJisText());
        folderPath_ = folder.folder();
        packed_ =
            makeSelfExtractingFile({programLibraryFolder(), nullptr, product_}, "abcd1234", folder);
        messages_ = static_cast<int>(boxes.requests.size());
    }
    // Dropping the temporary directory deletes the packed product along with it.
    static void TearDownTestSuite() { chosen_.reset(); }

    // A copy of the product with one change, in the test's own folder: the product's folder
    // is the suite's, and another test finds it holding the product alone.
    static QString alteredCopy(const QString& name, const std::function<void(QByteArray&)>& alter) {
        QByteArray bytes = readFile(product_);
        alter(bytes);
        const QString path = QString::fromStdString(testRootFolder()) + "/" + name;
        writeBytes(path, bytes);
        // The copy gets owner read and execute only, so it can be run the same way the product is.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        return path;
    }

    static inline std::unique_ptr<QTemporaryDir> chosen_;
    static inline QString product_;
    static inline QString folderPath_;
    static inline bool packed_ = false;
    static inline int messages_ = 0;
};

// Besides the restore, this checks what packing left: only the product in the chosen folder with
// owner rwx, no text folder, and no library holder.
TEST_F(SelfExtractingFile, PackedTextComesBackByteForByteAndNoTextIsLeft) {
    ASSERT_TRUE(packed_);
    EXPECT_EQ(messages_, 0);
    EXPECT_FALSE(QFileInfo::exists(folderPath_));
    EXPECT_EQ(cryptSfxLibraryHolders(), 0);
    EXPECT_EQ(std::filesystem::status(product_.toStdString()).permissions(),
              std::filesystem::perms::owner_all);
    EXPECT_EQ(QDir(chosen_->path()).entryList(QDir::Files), QStringList{"アドレス帳.exe"});
    QTemporaryDir out;
    const Restore restore = runProduct(product_, "abcd1234", out.path());
    EXPECT_EQ(restore.exitCode, 0);
    ASSERT_EQ(restore.written, QStringList{"アドレス帳.txt"});
    EXPECT_EQ(readFile(out.path() + "/アドレス帳.txt"), shiftJisText());
    // An existing file is not overwritten without --force or a yes.
    const Restore again = runProduct(product_, "abcd1234", out.path());
    EXPECT_NE(again.exitCode, 0);
    EXPECT_EQ(readFile(out.path() + "/アドレス帳.txt"), shiftJisText());
}

TEST_F(SelfExtractingFile, WrongPasswordTamperingAndCuttingWriteNothing) {
    ASSERT_TRUE(packed_);
    // The product's bytes are read first so the end of the test can show that no run changed the
    // product itself.
    const QByteArray original = readFile(product_);
    // The payload sits before the 16-byte trailer; its last 16 bytes are the tag, the
    // ciphertext lies just before.
    const QString flipped = alteredCopy("flipped.exe", [](QByteArray& bytes) {
        // Index size - 35 skips the 16-byte trailer and the 16-byte tag and lands 3 bytes before
        // the end of the ciphertext. For a 1000-byte file that is byte 965, and its lowest bit is
        // flipped.
        bytes[bytes.size() - 16 - 16 - 3] = static_cast<char>(bytes[bytes.size() - 35] ^ 0x01);
    });
    // Cutting 40 bytes removes the trailer, the tag and part of the ciphertext; the case expects
    // exit code 3 here, not the 2 of a failed check.
    const QString cut = alteredCopy("cut.exe", [](QByteArray& bytes) { bytes.chop(40); });
    struct Case {
        const char* name;
        QString product;
        QByteArray password;
        int exitCode;
    };
    // The password is compared case for case, so "ABCD1234" fails just like a wrong one.
    const Case cases[] = {
        {"wrong password", product_, "abcd1235", 2},
        {"password differing in case", product_, "ABCD1234", 2},
        {"one ciphertext byte flipped", flipped, "abcd1234", 2},
        {"cut", cut, "abcd1234", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir out;
        const Restore restore = runProduct(c.product, c.password, out.path());
        EXPECT_EQ(restore.exitCode, c.exitCode);
        EXPECT_TRUE(restore.written.isEmpty());
    }
    EXPECT_EQ(readFile(product_), original);
}
