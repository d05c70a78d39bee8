/*
 * Holds the fixed table of import items and looks up, by 1-based item number, each item's shown
 * name and the column names the automatic set-up matches. The keyword and protected-memo entries
 * have an empty name, so captionOf supplies the window's current captions for them. The caption
 * serves both as the shown name and as one more recognised name after the fixed ones. Every lookup
 * goes through itemAt, which maps item n to index n-1.
 */
#include "exchange/import/import_items.h"

namespace {

using Names = std::vector<std::string_view>;

// Each entry holds a name, the longest constant length (0 for no limit) and the recognised column
// names. Entry k sits at index k-1, so item 55 is the first keyword and item 64 the first
// protected memo, which the header's constants depend on. Inserting or moving a row shifts every
// later item number.
const std::array<ImportItem, ImportItemCount> Items = {{
    {"グループ名", 20, Names{"グループ", "グループ名"}},
    {"顧客コード", 20, Names{"顧客コード"}},
    {"電話番号", 13, Names{"電話番号", "電話番号１", "電話", "TEL"}},
    {"代表電話", 4, Names{"代表", "代表電話"}},
    {"FAX番号", 13, Names{"FAX番号", "FAX"}},
    {"初期掲載年月", 7, Names{"初期掲載年月"}},
    {"携帯番号１", 13, Names{"携帯番号", "携帯番号１", "携帯電話", "携帯電話１", "携帯", "携帯１"}},
    {"携帯番号２", 13, Names{"携帯番号２", "携帯電話２", "携帯２"}},
    {"郵便番号", 8, Names{"郵便番号", "〒"}},
    {"住所１", 40, Names{"住所１", "住所"}},
    {"住所２", 100, Names{"住所２", "残り住所"}},
    {"住所３", 116, Names{"住所３"}},
    {"住所カナ", 100, Names{"住所カナ", "住所フリガナ", "フリガナ（住所）"}},
    {"市町村コード", 5, Names{"市町村コード", "住所コード", "市区郡町村コード"}},
    {"緯度", 10, Names{"緯度", "緯度(msec)"}},
    {"経度", 10, Names{"経度", "経度(msec)"}},
    {"個人会社区分", 4, Names{"個人会社区分", "個人法人区分"}},
    {"マイナンバー", 13, Names{"マイナンバー", "個人番号", "法人番号"}},
    {"会社名", 120, Names{"会社名", "会社名漢字"}},
    {"会社名カナ", 80, Names{"会社名カナ", "会社名フリガナ", "フリガナ（会社）"}},
    {"部署", 100, Names{"部署", "部署１", "部署名", "部署名１"}},
    {"役職", 50, Names{"役職", "役職名"}},
    {"従業員番号", 15, Names{"従業員番号", "社員番号"}},
    {"名前", 30,
     Names{"名前", "名前漢字", "名称", "名称漢字", "掲載名", "掲載名漢字", "氏名", "氏名漢字"}},
    {"名前カナ", 25, Names{"名前カナ", "名前フリガナ", "名称カナ", "掲載名カナ", "氏名カナ"}},
    {"敬称", 10, Names{"敬称"}},
    {"宛名印刷名前未使用", 10, Names{"宛名印刷名前未使用"}},
    {"URL", 128, Names{"URL", "URL1", "ホームページ", "HPアドレス"}},
    {"メールアドレス１", 64,
     Names{"メールアドレス", "メールアドレス１", "メール", "E-MAIL", "E-MAIL1", "MAIL"}},
    {"メールアドレス２", 64, Names{"メールアドレス２", "E-MAIL2"}},
    {"連名１", 22, Names{"連名", "連名１"}},
    {"連名２", 22, Names{"連名２"}},
    {"連名３", 22, Names{"連名３"}},
    {"連名４", 22, Names{"連名４"}},
    {"連名５", 22, Names{"連名５"}},
    {"連名敬称１", 10, Names{"連名敬称", "連名敬称１", "連名１敬称"}},
    {"連名敬称２", 10, Names{"連名敬称２", "連名２敬称"}},
    {"連名敬称３", 10, Names{"連名敬称３", "連名３敬称"}},
    {"連名敬称４", 10, Names{"連名敬称４", "連名４敬称"}},
    {"連名敬称５", 10, Names{"連名敬称５", "連名５敬称"}},
    {"連名マイナンバー１", 13, Names{"連名マイナンバー１"}},
    {"連名マイナンバー２", 13, Names{"連名マイナンバー２"}},
    {"連名マイナンバー３", 13, Names{"連名マイナンバー３"}},
    {"連名マイナンバー４", 13, Names{"連名マイナンバー４"}},
    {"連名マイナンバー５", 13, Names{"連名マイナンバー５"}},
    {"連名主", 30, Names{"連名主"}},
    {"連名印刷対象", 4, Names{"連名印刷対象"}},
    {"連名印刷対象１", 4, Names{"連名印刷対象１"}},
    {"連名印刷対象２", 4, Names{"連名印刷対象２"}},
    {"連名印刷対象３", 4, Names{"連名印刷対象３"}},
    {"連名印刷対象４", 4, Names{"連名印刷対象４"}},
    {"連名印刷対象５", 4, Names{"連名印刷対象５"}},
    {"印刷指定", 8, Names{"印刷指定"}},
    {"差出人", 30, Names{"差出人"}},
    {"", 100, Names{"キーワード", "キーワード１"}},
    {"", 100, Names{"キーワード２"}},
    {"", 100, Names{"キーワード３"}},
    {"", 100, Names{"キーワード４"}},
    {"", 100, Names{"キーワード５"}},
    {"", 100, Names{"キーワード６"}},
    {"", 100, Names{"キーワード７"}},
    {"", 100, Names{"キーワード８"}},
    {"備考", 0, Names{"備考"}},
    {"", 60, Names{"保護メモ１"}},
    {"", 60, Names{"保護メモ２"}},
    {"", 60, Names{"保護メモ３"}},
    {"", 60, Names{"保護メモ４"}},
    {"", 60, Names{"保護メモ５"}},
    {"", 60, Names{"保護メモ６"}},
    {"", 60, Names{"保護メモ７"}},
    {"", 60, Names{"保護メモ８"}},
    {"", 60, Names{"保護メモ９"}},
    {"", 60, Names{"保護メモ１０"}},
    {"保護フリーメモ", 0, Names{"保護フリーメモ"}},
    {"外部リンク", 0, Names{"外部リンク", "外部ファイル"}},
    {"シンボルマーク", 2, Names{"シンボルマーク"}},
    {"シンボル色", 8, Names{"シンボル色"}},
    {"登録日付", 10, Names{"登録日付"}},
    {"登録時刻", 8, Names{"登録時刻"}},
}};

// A string_view is not null-terminated, so the length is passed explicitly instead of relying on a
// terminator.
QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The current caption of a keyword or protected-memo item; empty for the fixed items.
QString captionOf(int item, const ImportCaptions& captions) {
    // Item 55 gives keyword 0 and item 62 keyword 7. Item 64 gives 9 here and fails this range,
    // then memo 0 below. Items outside both ranges, including every named one, yield an empty
    // string.
    const int keyword = item - ImportFirstKeywordItem;
    if (keyword >= 0 && keyword < static_cast<int>(captions.Keywords.size()))
        return captions.Keywords[static_cast<std::size_t>(keyword)];
    const int memo = item - ImportFirstProtectMemoItem;
    if (memo >= 0 && memo < static_cast<int>(captions.ProtectMemos.size()))
        return captions.ProtectMemos[static_cast<std::size_t>(memo)];
    return {};
}

// std::array::at throws std::out_of_range for an item outside 1..79 rather than reading past the
// table.
const ImportItem& itemAt(int item) {
    return Items.at(static_cast<std::size_t>(item - 1));
}

} // namespace

const std::array<ImportItem, ImportItemCount>& ImportItems() {
    return Items;
}

QString ImportItemName(int item, const ImportCaptions& captions) {
    const ImportItem& entry = itemAt(item);
    // A caption item whose caption is empty gets an empty shown name; named items ignore the
    // captions entirely.
    return entry.Name.empty() ? captionOf(item, captions) : fromUtf8(entry.Name);
}

QStringList ImportItemRecognisedNames(int item, const ImportCaptions& captions) {
    // Fixed names come first in table order and the caption last. An empty caption adds nothing,
    // so item 55 with no caption recognises only its fixed names.
    QStringList names;
    for (const std::string_view name : itemAt(item).Names)
        names << fromUtf8(name);
    const QString caption = captionOf(item, captions);
    if (!caption.isEmpty())
        names << caption;
    return names;
}

QString ImportPrefectureColumnName() {
    return QStringLiteral("都道府県");
}
