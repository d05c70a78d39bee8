#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

// What the notices dialog decides and stores: the notice stamp, the memo's lines and
// "info.dat" in the settings folder's "info/".
class TInfoDialogRules {
public:
    static constexpr const char* WelcomeText =
        "Moxtiel2017 Ver.21.5 をお買い上げいただきましてありがとうございます。\r\n\r\n"
        "本製品は通常、検索に製品ディスクを使用しますので、挿入したままお使いください。\r\n\r\n"
        "詳しい使い方は、画面上部のメニューから\r\n"
        "　　［ヘルプ］－［Moxtiel2017 Ver.21.5 操作ガイド］\r\n"
        "をクリックするか、キーボードの ［Ｆ１］キーを押してください。";
    static constexpr const char* NoticeFileName = "info.dat";
    static constexpr int StampLength = 10;

    // folder is where "info.dat" lies (the settings folder's "info/").
    explicit TInfoDialogRules(QString folder) : Folder(std::move(folder)) {}

    // The notice text the server sent, or nothing when it could not be fetched.
    using FetchNotice = std::function<std::optional<QStringList>()>;

    // Fills the memo: unless welcomeOnly, the stored notice, replaced by the server's when its
    // date (noticeDate) is later than the stamp and it can be fetched; the welcome text when
    // the memo stays empty, when welcomeOnly, or when no stamp is known. A date that is not one
    // line of code page 932 is refused: no notice is fetched for it.
    void LoadNotice(bool welcomeOnly, const QString& noticeDate, const FetchNotice& fetch);

    // Reads "info.dat": its first line is the stamp (at most 10 characters are kept), the lines
    // after it the stored notice, which ends at a NUL. A missing file, or one shorter than 10
    // bytes, leaves no stamp.
    void ReadNoticeFile();
    // Writes "info.dat" (the folder created when missing): the stamp, CR LF, and the memo
    // unless it is the welcome text, up to a NUL, in code page 932. What is read back is
    // written again byte for byte. Nothing without a stamp; false when it could not be
    // written.
    bool WriteNoticeFile() const;

    const QString Folder;
    QString Stamp;
    QStringList Memo;

private:
    bool memoIsWelcome() const;
};
