#pragma once

#include "printdialogs/paperformat/paper_format_store.h"

#include <QImage>
#include <optional>

// What the postcard-and-envelope chooser and the label-and-card chooser share: the store of
// formats, the format the open layout uses (InitialIndex), the in-use check on deleting, the
// guard that keeps a layout from closing on a vanished user format, and the paper picture.
class TPaperChooserCore {
public:
    TPaperChooserCore(QString exeFolder, QString dataFolder);

    static constexpr const char* InUseMessage = "使用中の用紙は削除できません  ";
    static constexpr const char* VanishedMessage =
        "選択した用紙は削除されています  \r\n新しい用紙を設定してください";
    static constexpr const char* NoNameMessage = "用紙名を入力してください  ";
    static constexpr const char* NameUsedMessage = "指定された用紙名はすでに使われています  ";
    static constexpr const char* NoCatalogueMessage =
        "用紙の情報が読み込めません  \r\n用紙の一覧ファイルを確認してください";
    static constexpr const char* WriteFailedMessage = "カスタム用紙を保存できませんでした  ";

    TPaperFormatStore& Store() { return store_; }
    const TPaperFormatStore& Store() const { return store_; }

    std::int32_t InitialIndex() const { return initialIndex_; }
    void SetInitialIndex(std::int32_t index) { initialIndex_ = index; }

    enum class DeleteOutcome { InUse, Missing, Deleted };
    // Deletes the user format with the id unless the open layout uses it.
    DeleteOutcome DeleteCustomFormat(std::int32_t id);

    // Whether the chooser may close: OK always; otherwise unless the open layout's user format
    // has vanished.
    bool MayClose(bool confirmed) const;

    // A registered format's name: trimmed, cut to 30 bytes on a character boundary, and the
    // message when it cannot be stored under it (empty, holding a character CP932 lacks, or
    // already a user format's of the kind); the message is empty when it can.
    struct NameCheck {
        AnsiString name;
        QString message;
    };
    NameCheck CheckNewName(const QString& typed, std::uint8_t kind) const;

    // The picture named by a format, from the program folder's Common/Format/, found without
    // regard to letter case; nothing when the name is empty or the file is missing or unreadable.
    std::optional<QImage> LoadPaperPicture(const TPaperFormatRec& format) const;

private:
    QString exeFolder_;
    TPaperFormatStore store_;
    std::int32_t initialIndex_ = 0;
};
