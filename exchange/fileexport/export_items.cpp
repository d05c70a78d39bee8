/*
 * Holds the table of the 81 export items, indexed by item number. Each row gives the name shown in
 * the grid and the header, how the value is made, the record field it comes from and the
 * hyphenation box it follows. ExportItems hands out the whole table, and IsProtectedExportItem
 * classifies an item by its kind. ExportItemNames copies the names and lays the book's captions
 * over the unnamed keyword and protected-memo rows.
 */
#include "exchange/fileexport/export_items.h"

#include "base/cp932_codec.h"

namespace {

using K = TExportValueKind;
using F = AdrsField;
using B = THyphenBox;

// The position of each row is its item number, used by the grid and by the layouts saved as lists
// of numbers. Moving or inserting a row shifts every later item and changes what a saved layout
// means. Keyword1 must stay at 54 and ProtectMemo1 at 63, which FirstKeywordItem and
// FirstProtectMemoItem assume. An 82nd entry does not compile.
constexpr std::array<TExportItem, ExportItemCount> Items{{
    {"レコード番号", K::RecNo, F::RecNo},
    {"グループ名", K::GroupName, F::Group},
    {"顧客コード", K::Trimmed, F::CustomCode},
    {"電話番号", K::Phone, F::Tel, B::Tel},
    {"代表電話", K::MainNumber, F::TelDiv},
    {"FAX番号", K::Phone, F::Fax, B::Fax},
    {"初期掲載年月", K::PublishedMonth, F::PubDate},
    {"携帯番号１", K::Phone, F::Portable1, B::Portable1},
    {"携帯番号２", K::Phone, F::Portable2, B::Portable2},
    {"郵便番号", K::PostalCode, F::Pos, B::Pos},
    {"都道府県", K::Trimmed, F::Tdfkn},
    {"住所１", K::Trimmed, F::Adrs1},
    {"住所２", K::Trimmed, F::Adrs2},
    {"住所３", K::Trimmed, F::Adrs3},
    {"住所カナ", K::Trimmed, F::AdrsKana},
    {"市町村コード", K::Trimmed, F::JisCode},
    {"個人会社区分", K::PersonOrCompany, F::PrivCorp},
    {"マイナンバー", K::Protected, F::MyNumber},
    {"会社名", K::Trimmed, F::CorpKanji},
    {"会社名カナ", K::Trimmed, F::CorpKana},
    {"部署", K::Trimmed, F::Dptmnt},
    {"役職", K::Trimmed, F::Post},
    {"従業員番号", K::Trimmed, F::EmployeeNo},
    {"名前", K::WideName, F::NameKanji},
    {"名前カナ", K::Trimmed, F::NameKana},
    {"敬称", K::Trimmed, F::Honor},
    {"宛名印刷名前未使用", K::IgnoreName, F::IgnoreName},
    {"URL", K::Trimmed, F::URL},
    {"メールアドレス１", K::Trimmed, F::EMail1},
    {"メールアドレス２", K::Trimmed, F::EMail2},
    {"連名１", K::WideName, F::Joint1},
    {"連名２", K::WideName, F::Joint2},
    {"連名３", K::WideName, F::Joint3},
    {"連名４", K::WideName, F::Joint4},
    {"連名５", K::WideName, F::Joint5},
    {"連名敬称１", K::Trimmed, F::JointHonor1},
    {"連名敬称２", K::Trimmed, F::JointHonor2},
    {"連名敬称３", K::Trimmed, F::JointHonor3},
    {"連名敬称４", K::Trimmed, F::JointHonor4},
    {"連名敬称５", K::Trimmed, F::JointHonor5},
    {"連名マイナンバー１", K::Protected, F::JointMyNumber1},
    {"連名マイナンバー２", K::Protected, F::JointMyNumber2},
    {"連名マイナンバー３", K::Protected, F::JointMyNumber3},
    {"連名マイナンバー４", K::Protected, F::JointMyNumber4},
    {"連名マイナンバー５", K::Protected, F::JointMyNumber5},
    {"連名主", K::JointOwner, F::JointOwner},
    {"連名印刷対象", K::PrintFlag, F::JointPrint},
    {"連名印刷対象１", K::PrintFlag, F::JointPrint1},
    {"連名印刷対象２", K::PrintFlag, F::JointPrint2},
    {"連名印刷対象３", K::PrintFlag, F::JointPrint3},
    {"連名印刷対象４", K::PrintFlag, F::JointPrint4},
    {"連名印刷対象５", K::PrintFlag, F::JointPrint5},
    {"印刷指定", K::PrintTarget, F::PrintTarget},
    {"差出人", K::SenderTitle, F::Sender},
    {"", K::Trimmed, F::Keyword1},
    {"", K::Trimmed, F::Keyword2},
    {"", K::Trimmed, F::Keyword3},
    {"", K::Trimmed, F::Keyword4},
    {"", K::Trimmed, F::Keyword5},
    {"", K::Trimmed, F::Keyword6},
    {"", K::Trimmed, F::Keyword7},
    {"", K::Trimmed, F::Keyword8},
    {"備考", K::Memo, F::Note},
    {"", K::Protected, F::ProtectMemo1},
    {"", K::Protected, F::ProtectMemo2},
    {"", K::Protected, F::ProtectMemo3},
    {"", K::Protected, F::ProtectMemo4},
    {"", K::Protected, F::ProtectMemo5},
    {"", K::Protected, F::ProtectMemo6},
    {"", K::Protected, F::ProtectMemo7},
    {"", K::Protected, F::ProtectMemo8},
    {"", K::Protected, F::ProtectMemo9},
    {"", K::Protected, F::ProtectMemo10},
    {"保護フリーメモ", K::ProtectNote, F::ProtectNote},
    {"外部リンク", K::Memo, F::ExtLink},
    {"シンボルマーク", K::Trimmed, F::SymbolMark},
    {"シンボル色", K::ColorHex, F::SymbolColor},
    {"登録日付", K::Date, F::AddDateTime},
    {"登録時刻", K::Time, F::AddDateTime},
    {"更新日付", K::Date, F::UpdDateTime},
    {"更新時刻", K::Time, F::UpdDateTime},
}};

} // namespace

// A reference to the constant table itself, valid for the whole run of the program.
const std::array<TExportItem, ExportItemCount>& ExportItems() {
    return Items;
}

// True for 17 items: the My Number at 17, the joint My Numbers from 40 to 44, the protected memos
// from 63 to 72 and the protected note at 73. A number outside 0 to 80, such as one read from the
// settings, answers false without indexing the table.
bool IsProtectedExportItem(int Item) {
    return Item >= 0 && Item < ExportItemCount &&
           (Items[static_cast<std::size_t>(Item)].Kind == K::Protected ||
            Items[static_cast<std::size_t>(Item)].Kind == K::ProtectNote);
}

TExportItemNames
ExportItemNames(const std::array<AnsiString, KeywordCount>& KeywordCaptions,
                const std::array<AnsiString, ProtectMemoCount>& ProtectMemoCaptions) {
    // The table's UTF-8 names come first; the two loops that follow overwrite the empty ones.
    TExportItemNames names;
    for (int item = 0; item < ExportItemCount; ++item)
        names[static_cast<std::size_t>(item)] =
            QString::fromUtf8(Items[static_cast<std::size_t>(item)].Name);
    // Caption i goes to item 54 + i, so KeywordCaptions[2] names item 56.
    for (int i = 0; i < KeywordCount; ++i)
        names[static_cast<std::size_t>(FirstKeywordItem + i)] =
            toWide(KeywordCaptions[static_cast<std::size_t>(i)]);
    // Caption i goes to item 63 + i, so the tenth caption names item 72.
    for (int i = 0; i < ProtectMemoCount; ++i)
        names[static_cast<std::size_t>(FirstProtectMemoItem + i)] =
            toWide(ProtectMemoCaptions[static_cast<std::size_t>(i)]);
    return names;
}
