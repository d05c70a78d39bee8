#pragma once

#include "shell/settings/environment_rules.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// What a change of the data folder asks of the address-book window before anything is
// applied: its search conditions and list settings saved into the old folder and its
// sub-windows closed (false when one stays open, which stops OK).
struct DataFolderSwitchSteps {
    std::function<void()> SaveSearchConditions;
    std::function<bool()> CloseSubWindows;
    std::function<void()> SaveListSettings;
};

// The environment dialog: the machine-wide settings, validated and applied by OK, with change
// flags its caller reads afterwards to refresh the windows concerned.
class TEnvironment : public QDialog {
    Q_OBJECT
public:
    explicit TEnvironment(QWidget* owner = nullptr, DataFolderSwitchSteps steps = {});
    ~TEnvironment() override;

    // Set only by a successful OK (the first six) or by a started update (MustTerminate).
    bool AreasChanged = false;
    bool DataFolderChanged = false;
    bool HistoryCountChanged = false;
    bool ListColorChanged = false;
    bool CooperateChanged = false;
    bool MyNumberChanged = false;
    bool MustTerminate = false;

    QTreeWidget* tvEnv;
    QStackedWidget* pgctlEnv;
    QWidget *tabstBase, *tabstOperation, *tabstAddress, *tabstView, *tabstCooperate, *tabstUpdate,
        *tabstMyNumber;
    std::array<QCheckBox*, RegionCount> AreaBoxes{};
    QComboBox* cbxDrive;
    QPushButton *bbtnDriveUpdate, *bbtnHDDInstall, *bbtnBrowseDataPath;
    QComboBox* cbxDataPath;
    QLineEdit* edtHisCount;
    QToolButton *udHisCountUp, *udHisCountDown;
    QCheckBox *chkViewSplash, *chkChangeData, *chkFormClose, *chkConfirmation, *chkOutOfTarget,
        *chkSameNum, *chkBGPaint, *chkUpdate;
    QFrame* pnlBGColor;
    QPushButton *bbtnBGColor, *bbtnResetColor;
    QComboBox *cbxMapSoft, *cbxMapSearchKind, *cbxRootSoft;
    QLabel* lblMapPresent; // the map programs this machine can use
    QPushButton* bbtnUpdate;
    QLabel *lblMyNumberMsg1, *lblMyNumberMsg2, *imgMyNumberStatus, *lblMyNumberCount;
    QComboBox* cbxMyNumberLabel;
    QLineEdit* edtMyNumber;
    QPushButton *btnSet, *btnCancel;

    // The up-down's position (the accepted history count).
    int HisCountPosition() const { return hisCountPosition_; }
    COLORREF SwatchColor() const { return swatchColor_; }
    const QStringList& DataPathHistory() const { return form_.DataPathHistory; }

    void FormShow();
    void tvEnvChange();
    void FillDriveList();
    void bbtnDriveUpdateClick();
    void bbtnHDDInstallClick();
    void bbtnBrowseDataPathClick();
    void edtHisCountEnter();
    void edtHisCountExit();
    // Enter in the history count: true when the focus may move on.
    bool edtHisCountEnterKey();
    // The up-down's change: refused outside the range.
    bool udHisCountChangingEx(int NewValue);
    void edtHisCountKeyDown(TEnvironmentRules::PageKey key);
    void CheckBoxChangeColorClick(QCheckBox* box);
    void chkAutoSaveClick();
    void chkBGPaintClick();
    void bbtnBGColorClick();
    void bbtnResetColorClick();
    void cbxMapSoftClick();
    void bbtnUpdateClick();
    void cbxMyNumberLabelExit();
    void edtMyNumberChange();
    void btnSetClick();
    void btnCancelClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildPages();
    QWidget* BuildBasePage();
    QWidget* BuildOperationPage();
    QWidget* BuildAddressPage();
    QWidget* BuildViewPage();
    QWidget* BuildCooperatePage();
    QWidget* BuildUpdatePage();
    QWidget* BuildMyNumberPage();
    void FormCreate();
    void SaveFormSettings();
    void setSwatchColor(COLORREF color);
    void showBasePageAndFocusFolder(const char* message, unsigned flags);
    enum class DataFolderAnswer { Refused, Exists, ToMake };
    // The typed data folder checked; a missing one is only asked about (ToMake on Yes).
    DataFolderAnswer checkDataFolder();
    bool makeDataFolder();
    // The tree's item of a page made current, which shows the page.
    void showPageOf(QWidget* page);
    // Asks about characters of the My Number label that CP932 cannot hold; false: back to them.
    bool confirmMyNumberLabel();
    EnvironmentValues collectValues() const;
    bool NextFocusKeyPress(QWidget* control);
    // Focus and keys of the history-count edit; true when the event is consumed.
    bool hisCountEvent(QEvent* event);
    QWidget* pageFirstControl(int page) const;
    int message(const QString& text, unsigned flags);

    DataFolderSwitchSteps steps_;
    EnvironmentFormSettings form_;
    QString originalDataPath_;
    int hisCountPosition_ = 0;
    int savedHisCount_ = 0;
    COLORREF swatchColor_ = 0;
    bool shown_ = false;
};
