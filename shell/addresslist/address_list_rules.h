#pragma once

#include <QString>

// What status panel 2 shows while narrowing or the duplicate view is in force or suspended.
struct TNarrowingPanel {
    const char* Text;
    int Red, Green, Blue;
};

// Pure rules of the address-book window: its messages and its status panel.
class TAddressListRules {
public:
    static constexpr const char* DeleteQuestion =
        "選択したデータを削除します  \r\nよろしいですか？  ";
    static constexpr const char* FirstRunMessage =
        "使用するアドレス帳を指定するために  \r\nアドレス帳の作成画面に入ります  ";
    static constexpr const char* DataPathMessage =
        "データ保存フォルダーが切り替わりました  \r\n新しく開くアドレス帳を指定してください  ";
    static constexpr const char* ChooseBookMessage = "開くアドレス帳を指定してください  ";
    // The data folder could not be connected (a damaged or unreadable history file, ...).
    static QString ConnectFailedMessage(const QString& reason) {
        return "アドレス帳のデータフォルダーに接続できませんでした  \r\n" + reason + "  ";
    }
    static QString DeleteFailedMessage(int count);
    // The book chosen to open is not among the books.
    static QString BookMissingMessage(const QString& name) {
        return "アドレス帳 '" + name + "' が見つからないため開けませんでした  ";
    }
    static TNarrowingPanel NarrowingPanel(bool suspended, bool conditionsPresent);
};
