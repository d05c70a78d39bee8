#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// What the open and save dialogs decide about titles, without widgets. A title is a file name
// without folder and extension, compared as typed. A rename is refused when another entry's title
// differs only in letter case (of any script), as the documents' origin did; whether saving
// overwrites is asked of the file system itself, which tells letter cases apart.
class TPrintDataTitleRules {
public:
    static constexpr int MaxTitleBytes = 100; // CP932

    static QString ForbiddenCharacterMessage();
    static inline const QString FileNotFoundMessage = QStringLiteral("ファイルが見つかりません  ");
    static inline const QString OpenFileRenameMessage =
        QStringLiteral("現在開いているファイルの名前は変更できません  ");
    static inline const QString TitleExistsMessage =
        QStringLiteral("指定されたファイル名は既に存在します  ");
    static inline const QString OpenFileDeleteMessage =
        QStringLiteral("現在開いているファイルは削除できません  ");
    static inline const QString DeleteQuestion =
        QStringLiteral("選択中のファイルを削除します  \r\nよろしいですか？");
    static inline const QString OverwriteQuestion =
        QStringLiteral("同名のファイルが存在します．上書きしますか？  ");
    static inline const QString RenameFailedMessage =
        QStringLiteral("ファイルの名前を変更できませんでした  ");
    static inline const QString DeleteFailedMessage =
        QStringLiteral("ファイルを削除できませんでした  ");

    static bool HasForbiddenCharacter(const QString& title);
    // At most MaxTitleBytes in CP932, a double-byte character never split.
    static QString CutTitle(const QString& title);
    // Equal without regard to letter case.
    static bool SameTitle(const QString& a, const QString& b);

    enum class Rename {
        Unchanged,    // nothing happens
        OpenDocument, // the open document keeps its name (message)
        Forbidden,    // message, old title back, editing again
        Exists,       // message, old title back, editing again
        Rename        // the file takes NewTitle
    };
    struct RenameDecision {
        Rename Outcome;
        QString NewTitle;
    };
    // The end of editing entry `index` of `titles` with the text `typed`.
    static RenameDecision DecideRename(const QStringList& titles, int index, const QString& typed,
                                       const QString& currentName);

    // Deleting is refused only for the open document itself.
    static bool MayDelete(const QString& title, const QString& currentName) {
        return title != currentName;
    }

    enum class Save {
        StayQuietly,  // an empty title: the dialog stays open without a word
        Forbidden,    // message, caret to the end of the title
        AskOverwrite, // a document of exactly that title exists
        Save
    };
    // exists: whether the file of a trimmed title is there.
    static Save DecideSave(const QString& typed, const std::function<bool(const QString&)>& exists);
};
