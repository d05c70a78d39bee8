#pragma once

#include "exchange/listprint/list_print_items.h"
#include "exchange/listprint/list_print_layout.h"

#include <QString>
#include <QStringList>
#include <vector>

class IniFile;

// A named print order of a template list.
struct TListPrintTemplate {
    AnsiString Name;
    TListPrintOrder Order;
};

inline constexpr int MaxTemplates = 10;
inline constexpr const char* BuiltInTemplateFile = "LstPrint.tpl";
inline constexpr const char* CustomTemplateFile = "LPCustom.tpl";

// The templates of a template file, in file order: at most 10, invalid sections left out. A
// missing file gives none.
std::vector<TListPrintTemplate> ReadTemplateFile(const QString& path);
// Writes the file anew from the templates; false when it could not be written.
bool WriteTemplateFile(const QString& path, const std::vector<TListPrintTemplate>& templates);

// The print order of the address list's visible columns, by their column ids in display order,
// at their items' default widths, the widest narrowed until the table fits an A4 portrait line
// (TListPrintRules::A4LineCharacters).
TListPrintOrder AddressListLayout(const std::vector<int>& columnIds,
                                  const TListPrintItemTable& table);

// What the table print's first page decides: the template lists and the chosen template, and
// the print order being edited with the items still available. No widgets.
class TListPrintRules {
public:
    enum class Kind { BuiltIn = 0, Custom = 1 };
    enum class SaveOutcome {
        Saved,
        EmptyName,
        ReservedName,
        UnwritableName,
        OtherTemplateName,
        Full,
        WriteFailed
    };
    enum class DeleteOutcome { Ready, ReservedName, NotFound };

    static constexpr const char* LastLayoutName = "前回のレイアウト";
    static constexpr const char* AddressListLayoutName = "アドレス帳一覧のレイアウト";
    // The widest table, in half-width characters with the one-character gaps between columns,
    // that the default font prints whole on an A4 portrait page inside a usual printer's
    // unprintable strips and a 10 mm offset: the address-book list layout and the shipped
    // templates keep within it.
    static constexpr int A4LineCharacters = 110;

    static constexpr const char* NoItemsMessage = "印刷する項目をセットしてください  ";
    static constexpr const char* FullMessage =
        "設定できる項目数は100項目です  \r\nこれ以上追加できません  ";
    static constexpr const char* EmptyNameMessage = "保存するにはテンプレート名をつけてください  ";
    static constexpr const char* ReservedSaveMessage =
        "その名称はアプリケーションで使われています  \r\n別の名称で保存してください  ";
    static constexpr const char* UnwritableNameMessage =
        "テンプレート名に [ ] = ; は使えません  \r\n別の名称で保存してください  ";
    static constexpr const char* OtherTemplateMessage =
        "同じ名称のカスタムテンプレートが保存されています  \r\n別の名称で保存してください  ";
    static constexpr const char* WriteFailedMessage = "テンプレートを保存できませんでした  ";
    static constexpr const char* ReservedDeleteMessage =
        "その名称はアプリケーションで使われているため  \r\n削除できません  ";
    static constexpr const char* NotFoundMessage = "指定したテンプレート名が見つかりません  ";
    // "「" + name + "」" before it.
    static constexpr const char* DeleteQuestionTail =
        "  \r\n\r\nこのテンプレートを削除してもよろしいですか？  ";

    explicit TListPrintRules(TListPrintItemTable table);

    const TListPrintItemTable& itemTable() const { return table_; }
    // The name the item lists show; an item outside the table shows its number.
    QString itemName(int itemNo) const;
    void setKeywordCaptions(const std::array<AnsiString, KeywordCount>& captions);
    void setProtectMemoCaptions(const std::array<AnsiString, ProtectMemoCount>& captions);

    // The template lists: the built-in file of the program folder, the custom file of the data
    // folder, the address list's layout and the last print order of the settings (when there is
    // one); then the custom kind is chosen when it has entries, else the built-in one.
    void LoadTemplates(const QString& builtInPath, const QString& customPath,
                       const std::vector<int>& columnIds,
                       const std::optional<TListPrintOrder>& lastOrder);

    const std::vector<TListPrintTemplate>& custom() const { return custom_; }
    bool hasLastLayout() const { return hasLastLayout_; }
    int pseudoCount() const { return hasLastLayout_ ? 2 : 1; }
    int userTemplateCount() const { return static_cast<int>(custom_.size()) - pseudoCount(); }
    // The kinds the kind combo offers, in order.
    std::vector<Kind> kinds() const;
    Kind kind() const { return kind_; }
    int templateIndex() const { return templateIndex_; }
    const std::vector<TListPrintTemplate>& templatesOf(Kind kind) const;
    QStringList templateNames(Kind kind) const;

    // Chooses the kind and in it the template named `keepName` when there is one, else the
    // first; the print order follows.
    void chooseKind(Kind kind, const QString& keepName = {});
    // Chooses a template of the current kind; the print order becomes a copy of its entries.
    // An index outside the list changes nothing.
    void chooseTemplate(int index);

    // The print order being edited, and the items the available list offers in item order
    // (the spacer always, any other item only while it is not in the print order).
    const TListPrintOrder& printOrder() const { return order_; }
    std::vector<int> availableItems() const;
    // Inserts the item before entry `before` (the order's size appends) with its default width
    // and alignment; false when the order already holds 100 entries or the item is not
    // available.
    bool setItem(int itemNo, int before);
    // Removes the entry (an index past the end removes the last); false when empty.
    bool deleteEntry(int index);
    void deleteAll();
    bool moveUp(int index);
    bool moveDown(int index);
    bool setItemSize(int index, int size);
    bool setItemAlign(int index, int align);

    // Saving the print order under a name (trimmed): refused names change nothing; the chosen
    // custom template is overwritten, a new name is appended and the custom kind chosen.
    SaveOutcome saveTemplate(const QString& name, const QString& customPath);
    DeleteOutcome checkDeleteTemplate(const QString& name) const;
    // Removes the user template of that name and writes the file; the first name is chosen.
    bool deleteTemplate(const QString& name, const QString& customPath);

    // The address list's columns changed: its layout follows, and so does the print order when
    // that layout is the chosen template.
    void UpdateAddressListLayout(const std::vector<int>& columnIds);

    // What the controls of the first page allow.
    bool canSaveTemplate() const;
    bool canDeleteTemplate() const;
    bool hasOrder() const { return !order_.empty(); }
    bool canPrint(int recordCount) const { return hasOrder() && recordCount > 0; }

private:
    static TListPrintOrder withoutRepeats(TListPrintOrder order);
    int findCustom(const AnsiString& name) const;
    bool isUserTemplate(int index) const { return index >= pseudoCount(); }
    bool writeCustomTemplates(const QString& path) const;

    TListPrintItemTable table_;
    std::vector<TListPrintTemplate> builtIn_;
    std::vector<TListPrintTemplate> custom_;
    bool hasLastLayout_ = false;
    Kind kind_ = Kind::BuiltIn;
    int templateIndex_ = -1;
    TListPrintOrder order_;
};
