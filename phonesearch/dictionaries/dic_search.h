#pragma once

#include "common/app/help_context.h"
#include "phonesearch/dictionaries/adrs_search.h"
#include "phonesearch/dictionaries/dic_search_rules.h"
#include "phonesearch/dictionaries/kykbn_search.h"
#include "phonesearch/dictionaries/pos_search.h"

#include <QDialog>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// The modal dialog "検索": turns a telephone number, a postal code or an address fragment into a
// complete address for a record being edited. The number is looked up in the open address
// book, then in the phone-book data, then by its prefix in the area-code dictionary; postal
// codes and addresses in their dictionaries. Callers: Configure, StartSearch, then (answer 0)
// exec(), and when decided SelectedRecNo (mode 8) or GetResult.
class TDicSearch : public QDialog {
public:
    explicit TDicSearch(QWidget* owner);
    ~TDicSearch() override;

    // Components, named as the form names them.
    QStackedWidget* pgctlDicSch;
    QWidget* tabstSearch;
    QWidget* tabstTelList;
    QTabWidget* pgctlDicType;
    QWidget* tabstTelSch;
    QWidget* tabstPosSch;
    QWidget* tabstAdrsSch;
    QLabel* lblTelSch;
    QLabel* lblPosSch;
    QLabel* lblAdrsSch;
    QLineEdit* edtTelSch;
    QLineEdit* edtPosSch;
    QLineEdit* edtAdrsSch;
    QPushButton* bbtnTelSch;
    QPushButton* bbtnPosSch;
    QPushButton* bbtnAdrsSch;
    QTreeWidget* lvTelCity;
    QTreeWidget* lvPosCity;
    QTreeWidget* lvAdrsCity;
    QComboBox* cbxTelViewKana;
    QComboBox* cbxPosViewKana;
    QComboBox* cbxAdrsViewKana;
    QTreeWidget* lvTelTown;
    QTreeWidget* lvPosTown;
    QTreeWidget* lvAdrsTown;
    QCheckBox* chkSaveTel;
    QRadioButton* rbPosViewTown;
    QRadioButton* rbPosViewOhguchi;
    QRadioButton* rbAdrsViewTown;
    QRadioButton* rbAdrsViewOhguchi;
    QLabel* lblTelList1;
    QLabel* pnlSchTel;
    QLabel* pnlSchKey;
    QLabel* lblTelList2;
    QTreeWidget* lvTelList;
    QPushButton* btnPrior;
    QPushButton* btnDecision;
    QPushButton* btnCancel;

    // The window that owns message boxes while the dialog is hidden.
    void SetOwnerWindow(QWidget* window) { ownerWindow_ = window; }
    void SetListHelpContext(HelpTopic context) { listHelpContext_ = context; }
    // Tab bits (DicSearchRules::TabBits), whether the address book is searched, whether the
    // save-prefix box shows.
    void Configure(std::uint8_t tabs, bool searchAddressBook, bool showSavePrefix);
    // 0: show the dialog; 1: decided without showing it; 9: cancelled or failed.
    int StartSearch(int kind, const QString& text);

    std::int32_t Mode() const { return mode_; }
    // The record number of the chosen address-book hit, or -1.
    std::int32_t SelectedRecNo() const;
    void GetResult(TDicSearchResult& result) const { result = result_; }
    const TDicSearchResult& Result() const { return result_; }
    HelpTopic SearchHelpContext() const { return searchHelpContext_; }
    bool Decided() const { return decided_; }

    // The number tab's look-up (its button, Enter in its edit, StartSearch): 0 or 9.
    int SearchNumber();
    void LoadSavedPrefix();
    void SaveTelPrefix(const AnsiString& prefix);
    // 0 hits the user chose to see, 8 none or declined, 9 cancelled.
    int SearchAddressBook();
    // The search library's result, or 1 when nothing was tried.
    std::int32_t SearchPhoneBook();
    // 0, 4, 8, or 9 after a library failure.
    std::int32_t SearchPrefix();
    std::int32_t SearchPostalCode();
    std::int32_t SearchAddressText();
    void ChooseEntry();
    bool BuildResult();

    // Handlers.
    void bbtnTelSchClick();
    void bbtnPosSchClick();
    void bbtnAdrsSchClick();
    void btnDecisionClick();
    void btnPriorClick();
    void pgctlDicTypeChange();
    void chkSaveTelClick();
    void rbPosViewTypeClick();
    void rbAdrsViewTypeClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The widgets of one search tab.
    struct SearchTab {
        QLabel* prompt = nullptr;
        QLineEdit* edit = nullptr;
        QPushButton* search = nullptr;
        QTreeWidget* cities = nullptr;
        QComboBox* kana = nullptr;
        QTreeWidget* towns = nullptr;
        QRadioButton* townView = nullptr;
        QRadioButton* officeView = nullptr;
        int chosenCity = -1;
    };

    SearchTab buildTab(QWidget* page, const char* prompt, const char* name, int maxLength,
                       bool withViews);
    void connectTab(SearchTab& tab, void (TDicSearch::*search)());
    SearchTab& tabOf(int mode);
    DicSearchRules::Mode tabMode() const;
    void applyTabChange();
    void setPrompt(SearchTab& tab, const QString& text, bool alert);
    bool inputAccepted(SearchTab& tab, const char* emptyPrompt);
    void emptyLists(SearchTab& tab);
    void fillCities(SearchTab& tab, const QStringList& cities);
    void cityChanged(int mode);
    void fillTowns(int mode);
    void fillTownRows(SearchTab& tab, const std::vector<DicSearchRules::TownRow>& rows);
    int selectedTown(const SearchTab& tab) const;
    static bool officeView(const SearchTab& tab);
    void setOfficeColumns(SearchTab& tab);
    void viewTypeClick(SearchTab& tab);
    void showHitList();
    void FillHitList();
    void showLibraryError(const QString& message);
    QWidget* messageOwner();

    QString libraryFolder() const;
    QString dictionaryFolder() const;

    std::unique_ptr<TKykbnSearch> kykbn_;
    std::unique_ptr<TPosSearch> pos_;
    std::unique_ptr<TAdrsSearch> adrs_;
    std::array<SearchTab, 3> tabs_;
    QPointer<QWidget> ownerWindow_;
    HelpTopic searchHelpContext_{};
    HelpTopic listHelpContext_{};
    bool searchAddressBook_ = true;
    bool searchPhoneBook_ = true;
    bool decided_ = false;
    bool masked_ = false;
    std::int32_t mode_ = DicSearchRules::NumberTab;
    TDicSearchResult result_;
    DicSearchRules::AddressBookHits addressBookHits_;
    DicSearchRules::PhoneBookAnswer phoneBook_;
    std::int32_t hitCount_ = 0;
    std::int32_t chosenHit_ = -1;
    bool filling_ = false;
};

// The program-wide reference to the open dictionary dialog; callers set and clear it.
extern QPointer<TDicSearch> DicSearch;
