#pragma once

#include "common/controls/unkept_characters.h"
#include "common/data/address_record.h"
#include "phonesearch/dictionaries/dic_search_rules.h"
#include "shell/recordeditor/data_inquiry_rules.h"
#include "shell/recordeditor/record_editor_sources.h"
#include "shell/windowlinks/window_links.h"

#include <QWidget>
#include <array>
#include <memory>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TCustomSortListView;
class QStandardItemModel;
class TNMDEdit;
class TNumEdit;
class TTntNMDEdit;
class NameDicPopup;
enum class TNameDicKind;

// The record editor of the address book: one entry of the open book shown, typed, registered,
// changed or deleted, or a phone-book listing shown as the start of a new entry. A top-level
// window of its own, at most one, freed when it closes.
class TDataInquiry : public QWidget, public TRecordEditorLink {
    Q_OBJECT
public:
    explicit TDataInquiry(QWidget* owner = nullptr);
    ~TDataInquiry() override;

    // The open editor, or null.
    static TDataInquiry* Find();
    // The open editor, created when there is none (not shown).
    static TDataInquiry* FindOrCreate();

    // Top bar.
    QToolButton *sbtnFirst, *sbtnPrior, *sbtnNext, *sbtnLast;
    QLabel *lblNowRec, *lblTotalRec;
    QCheckBox* chkContinualAdd;
    QPushButton* bbtnNew;
    QTabWidget* pgctlData;
    // メイン
    QComboBox* cbxGroup;
    QPushButton* bbtnEditGroup;
    QLineEdit* edtCustomCode;
    QLabel* lblEnvMyNumber;
    TNumEdit* edtEnvMyNumber;
    QLineEdit* edtTel;
    QPushButton *bbtnTelSch, *bbtnPosSch, *bbtnAdrsSearch; // Tags 0, 1, 2: the kind of look-up
    QPushButton *bbtnMap, *bbtnQRMap, *bbtnRoot;
    QCheckBox* chkMainNumber;
    QLineEdit* edtFax;
    QLineEdit* edtPubDate;
    QLineEdit *edtPortable1, *edtPortable2;
    QLineEdit* edtPos;
    QLineEdit* edtJisCode;
    QLabel* lblKajoCode;
    QPushButton* bbtnGetJisCode;
    QLineEdit *edtTdfkn, *edtAdrs1, *edtAdrs2, *edtAdrs3, *edtAdrsKana;
    QToolButton *sbtnPriv, *sbtnCorp;
    TNumEdit* edtMyNumber;
    QLabel* imgMyNumberStatus;
    QLabel* lblMyNumberCount;
    TNMDEdit* nmedtCorpKanji;
    QLineEdit* edtCorpKana;
    QComboBox *cbxDptmnt, *cbxPost;
    QPushButton *bbtnDptmnt, *bbtnPost;
    QLineEdit* edtEmployeeNo;
    std::array<QLabel*, 5> lblCorp{}; // the labels of the five company controls
    TTntNMDEdit *nmedtNameKanji, *nmedtNameKana;
    QComboBox* cbxHonor;
    QPushButton* bbtnHonor;
    QCheckBox* chkIgnoreName;
    QPushButton* bbtnWebSearch;
    // サブ
    QLineEdit *edtURL, *edtEMail1, *edtEMail2;
    QPushButton *bbtnGetURL, *bbtnOpenURL, *bbtnEMail1, *bbtnEMail2;
    std::array<TTntNMDEdit*, 5> nmedtJoint{};
    std::array<QComboBox*, 5> cbxJointHonor{};
    QPushButton* bbtnJointHonor;
    std::array<TNumEdit*, 5> edtJointMyNumber{};
    std::array<QLabel*, 5> imgJointMyNumberStatus{};
    std::array<QLabel*, 5> lblJointMyNumberCount{};
    QComboBox* cbxJointOwner;
    QToolButton* sbtnJointPrintM;
    std::array<QToolButton*, 5> sbtnJointPrint{};
    QComboBox* cbxSender;
    QToolButton *sbtnPrintTarget, *sbtnPrintException;
    // メモ
    std::array<QLabel*, 8> lblKeyword{};
    std::array<QLineEdit*, 5> edtKeyword{};
    std::array<QComboBox*, 3> cbxKeyword{}; // keywords 6..8
    std::array<QPushButton*, 3> bbtnKeyword{};
    QPlainTextEdit* mmoNote;
    // 保護メモ
    std::array<QLabel*, 10> lblProtectMemo{};
    std::array<QLineEdit*, 10> edtProtectMemo{};
    QPlainTextEdit* mmoProtectNote;
    QLabel* pnlProtectNoteMask;
    // その他
    TCustomSortListView* lvExtLink;
    QStandardItemModel* extLinks;
    QPushButton *bbtnAddExtLink, *bbtnDelExtLink, *bbtnOpenExtLink;
    QMenu* pmExtLink;
    QComboBox* cbxSymbolMark;
    QLabel* pnlSymbolColor;
    QPushButton* bbtnSymbolColor;
    QLineEdit *edtAddDateTime, *edtUpdDateTime;
    // Bottom row.
    QPushButton *btnCopy, *bbtnCopySetting, *btnAdd, *btnUpdate, *btnDelete, *btnClose;

    // Members of the entry (see the editor's description).
    std::int32_t Source = -1;
    std::int32_t Loaded = -1;
    bool SkipConfirm = false;
    std::unique_ptr<TAddressRecord> CurrentRecord;
    std::unique_ptr<TAddressRecord> RegistrationSnapshot;
    std::int32_t CurrentGroup = 0;
    // The group a blank entry was given from the entry before it (the change check's reference).
    std::int32_t BlankGroup = 0;
    std::int32_t JointOwner = 0;
    std::int32_t SenderRecNo = 0;
    std::int32_t Latitude = 0;
    std::int32_t Longitude = 0;
    TCopyItemOrder CopyItemOrder{};
    bool LastReturn = true;

    // Used by other windows.
    void SetSource(std::int32_t Value) override { Source = Value; }
    void SetLoaded(std::int32_t Value) { Loaded = Value; }
    int GetSource() const override { return Source; }
    int GetLoaded() const override { return Loaded; }
    std::int32_t GetCurrentRecNo() const override {
        return CurrentRecord ? CurrentRecord->RecNo : -1;
    }
    void SetSkipConfirm(bool Value) override { SkipConfirm = Value; }
    void LoadRecord(TAddressRecord& Record) override;
    void LoadFromPhoneBook(const TListingDetail& Detail);
    void NewRecord() override;
    void ShowEditor() override;
    void UpdateNavigation() override;
    void DisableNavigation();
    // 0 saved, 1 nothing to save (or discarded), 9 cancelled: stay on the entry.
    int QuerySaveChanges(bool Closing, bool Reselect) override;
    void ApplyMyNumberSetting() override;
    void ApplyCooperateSetting() override;
    void ApplyAdminMode() override;
    void ApplyKeywordModes() override;
    void ApplyProtectMemoModes() override;
    // What the open book tells: new group names, senders, captions, and a sender set for the
    // record the editor shows.
    void ApplyGroupNames();
    void ApplySenderList();
    void SetSender(std::int32_t RecNo);
    void ApplyKeywordCaptions();
    void ApplyProtectMemoCaptions();

    // Loading.
    void ClearForm();
    void FillFromRecord(TAddressRecord& Record);
    void FillFromListing(const TListingDetail& Detail);
    void KeepRecordCopy(const TAddressRecord& Record);
    void TakeSnapshot(bool Take);
    // The form's contents as a record: untrimmed for the snapshot of a registration, trimmed
    // (numbers as their digits) for a save.
    TAddressRecord RecordFromForm(bool Trimmed) const;

    // Change check, checks and saving.
    bool IsModified();
    bool CompareWithRecord(const TAddressRecord& Record);
    bool ValidateInput(bool IsNew);
    // A text longer than its field is refused, naming the field and its limit, with the part
    // that does not fit selected; false then. What was typed stays whole for the user to shorten.
    bool RefuseOverlongTexts();
    // Characters that the book's CP932 fields cannot keep: asks whether to store them as "?"
    // (true) or go back to the first field that holds one (false). True when there are none.
    bool ConfirmKeptCharacters();
    // 0 written, 1 refused (a message told why, or the user declined), 9 failed.
    int SaveRecord(bool Update, std::int32_t* NewRecNo = nullptr);
    void AddToHistories();
    void ApplyBatchChange(const TAddressRecord& Values,
                          const std::array<bool, 16>& Changed) override;
    void btnAddClick();
    void btnUpdateClick();
    void btnDeleteClick();

    // The clipboard copy: each item's text as the editor shows it, the values copied (CP932,
    // protected items masked), and the copied items whose text CP932 could not hold whole.
    std::array<QString, CopyItemCount> CopyTexts() const;
    std::array<AnsiString, CopyItemCount> CopyValues() const;
    std::vector<UnkeptField> CopiedUnkeptCharacters() const;
    void btnCopyClick();
    void bbtnCopySettingClick();
    void SaveCopyItemSettings();

    // Helpers of the events.
    void FillGroupList();
    void UpdatePrivCorpState();
    void UpdateMyNumberStatus(int Mask);
    void UpdateJointPrintGlyph(QAbstractButton* Button);
    void UpdateJointPrintGlyphs();
    void FillDptmntList();
    void FillPostList();
    void FillHonorLists();
    void FillKeywordList(int k);
    void FillSenderList();
    void FillSymbolMarks();
    void AddExtLink(const QString& Link);
    QStringList ExtLinks() const;
    COLORREF SymbolColor() const { return symbolColor_; }
    void SetSymbolColor(COLORREF Color);

    // Event handlers.
    void btnCloseClick();
    void sbtnMoveRecordClick(int Tag);
    void bbtnNewClick();
    void cbxGroupClick();
    void bbtnEditGroupClick();
    void sbtnPrivCorpClick();
    void edtMyNumberChange(int Tag);
    void chkIgnoreNameClick();
    void nmedtJointChange(int n);
    void nmedtJointExit(int n);
    void cbxJointOwnerClick();
    void sbtnJointPrintClick(int Tag);
    void cbxSenderClick();
    void bbtnAddExtLinkClick();
    void pmiExtFileClick();
    void pmiExtURLClick();
    void bbtnWebSearchClick();
    void bbtnEditListClick(int Tag);
    void bbtnDelExtLinkClick();
    void bbtnOpenExtLinkClick();
    void bbtnSymbolColorClick();
    // Keys, pages and memos.
    // Where Enter in the control moves the focus; null for the next tab stop.
    QWidget* EnterTarget(QWidget* Sender) const;
    void pgctlDataChange();
    void mmoNoteExit();
    void mmoProtectNoteExit();
    void mmoProtectNoteInputCut();
    // Dictionary look-ups and the municipality code.
    void bbtnDicSchClick(int Tag);
    void RunDictionarySearch(int Kind, const QString& Text, bool ShowSavePrefix);
    // An address-book record chosen in the dictionary dialog, shown in the editor.
    void ShowAddressBookRecord(std::int32_t RecNo);
    // The form filled from a dictionary answer of the given kind (0, 1, 2 or 9).
    void FillFromDictionary(int Kind, const TDicSearchResult& Answer);
    void bbtnGetJisCodeClick();
    // The name dictionary of the name edits: tags 0 name, 1 its reading, 2 to 6 joint names.
    NameDicPopup* NameDic = nullptr;
    void HookNameDictionary();
    // The kind a reading is looked up with when the popup is not showing yet.
    TNameDicKind nmedtNameConvertKind(int Tag, TNameDicKind Kind);
    void bbtnGetURLClick();
    void bbtnOpenURLClick();
    void bbtnEMailClick(int Tag);
    // The map, QR-map and route buttons.
    void bbtnMapClick();
    void bbtnQRMapClick();
    void bbtnRootClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void customEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetPrivCorp(bool Private);
    void BuildTopBar(class QVBoxLayout* layout);
    QWidget* BuildMainPage();
    QWidget* BuildSubPage();
    QWidget* BuildMemoPage();
    QWidget* BuildProtectMemoPage();
    QWidget* BuildOtherPage();
    void BuildBottomRow(class QVBoxLayout* layout);
    void ConnectHandlers();
    // Follows what the open book tells (captions, group names, senders).
    void FollowOpenBook();
    void WatchKeys();
    void FormCreate();
    void LoadFormSettings();
    void SaveFormSettings();
    void InitLists();
    void FormShow();
    void FormClose();
    void SetPrintTarget(std::int32_t Target);
    std::int32_t PrintTarget() const;
    void SelectSymbolMark(const QString& Mark);
    void SetExtLinks(const QStringList& Links);
    void UpdateExtLinkButtons();
    int JointOwnerIndexOf(int Number) const;
    void SelectJointOwner();
    void ReleaseRecords();
    QPoint DialogPosition() const;
    void FocusEmptyEdit(QLineEdit* Edit, const QString& Message);
    // The reference of the change check: the shown record, the registration's snapshot or a
    // blank entry.
    TAddressRecord ChangeReference() const;
    void ShowInputError(const QString& Message, QLineEdit* Edit, bool SelectAll);
    // A field's caption as its label shows it, for a message about the field.
    QString FieldCaption(const QWidget* Control) const;
    // The page of pgctlData that holds the control.
    int PageOf(const QWidget* Control) const;
    // The texts a save stores as CP932, each with its control (and a link's row); with
    // `withNames`, the names it stores as UTF-16 as well.
    struct StoredText {
        QWidget* control;
        int row;
        QString text;
    };
    std::vector<StoredText> StoredTexts(bool withNames = false) const;
    void ShowUnkeptCharacter(const StoredText& Field, const UnkeptCharacter& Found);
    // Tells that a text is over its field's size and shows the page that holds it.
    void refuseOverlong(const StoredText& text, const QString& message);
    void ReloadAfterSave(int Row);
    // Runs map program `Program` on the request: true when it ran; a view that hands a
    // position back has left it in the request.
    bool RunMapProgram(int Program, struct TMapSearchParams& Request);
    // The position taken from a map written to the shown record and its row of the book.
    void WriteMapPosition();

    // The table-driven part of filling, reading back and comparing.
    std::unique_ptr<RecordFormMapping<TAddressRecord>> formMapping_;
    COLORREF symbolColor_ = TDataInquiryRules::DefaultSymbolColor;
    bool closing_ = false;
};
