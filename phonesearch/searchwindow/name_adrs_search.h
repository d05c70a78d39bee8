#pragma once

#include "phonesearch/search_thread.h"
#include "phonesearch/searchwindow/chosen_unit.h"
#include "phonesearch/searchwindow/condition_history.h"
#include "phonesearch/searchwindow/name_adrs_search_rules.h"

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QIODevice;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTimer;
class QToolButton;
class RecordNumberModel;
class TCustomSortListView;
class TKanaAdrsSearch;
class NameDicPopup;
enum class TNameDicKind;
class TTntNMDComboBox;
class TTntNMDEdit;

// The name and address search window: conditions, the region's area lists, the search worker,
// the page of results and the inquiry that hands a hit to the record editor. One program-wide
// window, parentless with its own taskbar button, registered as NameAdrsSearchWindow.
class TNameAdrsSearch : public QWidget, public SearchThreadOwner {
    Q_OBJECT
public:
    static inline const QString WindowName = QStringLiteral("NameAdrsSearch");

    TNameAdrsSearch();
    ~TNameAdrsSearch() override;

    // Opens the one window (creating it when there is none) and brings it to the front.
    static TNameAdrsSearch* ShowWindow();
    // The open window, or nullptr.
    static TNameAdrsSearch* OpenWindow();

    // Called by the address-book program.
    void RefreshAreas();
    void ApplyHistoryCount();
    void UpdateListColor();

    // The navigation the record editor drives; detail is its 588-byte listing buffer. A message
    // on the way (the region's data gone) is owned by the editor, not by this window.
    bool InquiryFirst(TListingDetail& detail, QWidget* editor);
    bool InquiryPrior(TListingDetail& detail, QWidget* editor);
    bool InquiryNext(TListingDetail& detail, QWidget* editor);
    bool InquiryLast(TListingDetail& detail, QWidget* editor);
    bool IsFirstResult() const;
    bool IsLastResult() const;
    void SetCurrentResult(int row);
    int ResultCount() const { return static_cast<int>(Results.size()); }
    int CurrentResult() const { return CurrentResultRow; }

    // Components.
    TTntNMDComboBox* nmcbxName = nullptr;
    TTntNMDEdit* nmedtName = nullptr;
    QRadioButton *rbFront = nullptr, *rbAmbiguous = nullptr, *rbRear = nullptr, *rbFull = nullptr;
    QRadioButton *rbPriv = nullptr, *rbCorp = nullptr, *rbBoth = nullptr;
    QCheckBox *chkNormal = nullptr, *chkFax = nullptr, *chkFaxCombi = nullptr,
              *chkMainNumber = nullptr;
    QComboBox* cbxCorpDiv = nullptr;
    QComboBox *cbxPubFromYear = nullptr, *cbxPubFromMonth = nullptr, *cbxPubToYear = nullptr,
              *cbxPubToMonth = nullptr;
    QComboBox* cbxGetCount = nullptr;
    QComboBox* cbxArea = nullptr;
    QListWidget *lbxTdfkn = nullptr, *lbxCity = nullptr, *lbxOhaza = nullptr;
    QPushButton *bbtnCount = nullptr, *bbtnSearch = nullptr, *bbtnStop = nullptr,
                *bbtnPrior = nullptr, *bbtnNext = nullptr, *bbtnFileExport = nullptr,
                *bbtnClose = nullptr;
    QToolButton *sbtnInquiry = nullptr, *sbtnFileExport = nullptr, *sbtnExportItemSelect = nullptr;
    QCheckBox* chkOmissionAdrs = nullptr;
    QLabel* pnlAdrs = nullptr;
    QLabel* pnlAnimate = nullptr;
    TCustomSortListView* lvResult = nullptr;
    RecordNumberModel* resultModel = nullptr;
    std::array<QLabel*, 12> stbarInfo{};
    QSplitter* spltCenter = nullptr;
    QSplitter* spltAdrs = nullptr;
    QTimer* tmrDropDown = nullptr;
    QTimer* tmrAnimate = nullptr;

    // Window state.
    std::unique_ptr<TKanaAdrsSearch> KanaAdrs;
    int CurrentRegion = 0; // 1-7, 0 when none
    int ShownRegion = 0;
    int PrefectureRow = -1, CityRow = -1, OazaRow = -1;
    ChosenUnits Units;
    std::unique_ptr<TSearchThread> SearchThread;
    TConditionHistory History;
    int PickedHistory = -1;
    std::int32_t MatchMode = 0;
    std::int32_t Category = 0;
    std::int32_t DivisionMask = 1;
    std::vector<TAreaSearchCondition> Conditions;
    int SearchedRegion = 0;
    QString AreaCaptionText;
    std::vector<TAreaSearchItem> Results;
    int PageShown = -1;
    int CurrentResultRow = -1;
    TNameAdrsSearchSettings Settings;
    std::shared_ptr<const ExportLineFormat> ExportFormat;
    std::int32_t ExportedCount = 0;
    bool ExportHeader = false;
    QString PreviousExportFile;

    // Handlers.
    void bbtnCloseClick();
    void cbxAreaClick();
    void lbxTdfknClick();
    void lbxCityClick();
    void lbxOhazaClick();
    void bbtnSearchClick(int tag);
    void bbtnCountClick();
    void bbtnStopClick();
    void rbKindClick();
    void rbCategoryClick();
    void chkTelDivClick(QCheckBox* box);
    void cbxPubFromYearClick();
    void chkOmissionAdrsClick();
    void NMDNameExit();
    // A name chosen in the name dictionary for the name input (tag 0 the list, 1 the edit).
    void WMAppNameDic(int tag, const AnsiString& name, const AnsiString& reading,
                      TNameDicKind kind);
    NameDicPopup* NameDic = nullptr;
    void nmcbxNameClick(int index);
    void nmcbxNameDropDown();
    void sbtnInquiryClick();
    void bbtnFileExportClick();
    void sbtnFileExportClick();
    void sbtnExportItemSelectClick();

    // Operations.
    void LoadSettings();
    void SaveSettings();
    void ShowNameInput();
    void FillAreaCombo();
    void FillPrefectures(bool restore);
    void FillCities(bool restore);
    void FillOazas(bool restore);
    bool CheckConditions(SearchOperation operation);
    // Asks about characters of the name that CP932 lacks; false when the user goes back to them.
    bool ConfirmNameCharacters();
    bool CheckRegionData(int region);
    // The same, its message owned by messageOwner.
    bool CheckRegionData(int region, QWidget* messageOwner);
    void SetConditionsEnabled(bool enabled);
    void ResetStatus(const QString& operation);
    void BuildConditions();
    void ShowStatus(int code);
    void CopyResults();
    void ShowAreaCaption();
    void ShowResults();
    void ClearResults();
    bool InquiryAt(int row, TListingDetail& detail, QWidget* messageOwner);
    std::int32_t GetDetail(const AnsiString& number, std::int32_t subNumber,
                           TListingDetail& detail);
    void LoadConditionHistory();
    void SaveConditionHistory();
    void AddToHistory();
    void ApplyHistoryEntry(const TSearchHistoryEntry& entry);
    void FillNameHistory();
    QString lvResultData(int row, int column) const;
    // Export: the file to write (0 new or overwritten, 1 appended, 9 cancelled; the path
    // follows the choice on 0 and 1), the item list, and the lines of the page shown.
    int ChooseExportFile(QString& path);
    void SaveExportItems();
    AnsiString BuildHeaderLine() const;
    AnsiString BuildExportRow(int row);
    void WriteSelectedRows(QIODevice& file);

    // The search worker's completions.
    void SearchCompleted() override;
    void ExportCompleted() override;
    void CountCompleted() override;

    // The visible name input's text.
    QString NameText() const;
    void SetNameText(const QString& text);
    QWidget* NameInput() const;
    // Whether the window refuses every job (no kana lists or no region in use).
    bool AreaListsMissing() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Activated while a modal window elsewhere blocks it, the window brings that one forward.
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void BuildLayout();
    QWidget* BuildConditionsPanel();
    QWidget* BuildAreaPanel();
    QWidget* BuildResultPanel();
    void BuildStatusBar();
    void ConnectHandlers();
    void FillOptionLists();
    void RememberRows();
    void StartJob(const QString& operation);
    // The worker is made on the window's first job and kept until the window goes.
    void EnsureSearchThread();
    // The end of a count or an export: its status, the history and the message of its result.
    void ReportJobEnd(std::int32_t result, int doneStatus, const QString& doneMessage,
                      const QString& errorMessage);
    void FinishJob();
    void SetButtonGlyph(QAbstractButton* button, const char* glyph);
    void UpdatePageButtons(bool firstPage, bool lastPage);
    void ShowStatusTexts(const NameAdrsSearchRules::StatusTexts& texts);
    void RecordHistory();
    void StartAnimation();
    void StopAnimation();
    int SelectedRowCount(QListWidget* list) const;
    QList<int> SelectedRows(QListWidget* list) const;
    void SelectOnly(QListWidget* list, int row);
    void ScrollOrSelectFirst(QListWidget* list);
    // A city or oaza row as the kana lists give it.
    struct KanaRow {
        QString initial;
        QString name;
        QString code;
        int count = 0;
    };
    using KanaSearch = std::function<std::vector<KanaRow>(const QListWidgetItem& from)>;
    // Refills a city or oaza list below the row `from` (none: "指定しない" only), restoring the
    // selection from the chosen units of at least restoreLevel (0: no restoring).
    void FillKanaRows(QListWidget* list, const QListWidgetItem* from, int restoreLevel,
                      const KanaSearch& search);
    bool SelectFocusedWhenNone(QListWidget* list);
    void ApplyRadioColours();
    TConditionInputs ConditionInputs() const;
    int SelectedResultRow() const;
    QList<int> SelectedResultRows() const;
    void SetStatusPanel(int panel, const QString& text);
    QPoint SaveDialogShow() const;

    NameAdrsSearchRules::StatusTexts status_;
    bool shownOnce_ = false;
    bool handlingClick_ = false;
    bool destroyed_ = false;
};
