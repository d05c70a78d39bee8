#pragma once

#include "exchange/fileexport/file_export_link.h"
#include "exchange/fileexport/file_export_rules.h"

#include <QWidget>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;
class TRecordRangeBox;

// The text export window ("テキストファイルの出力"): the user composes the output columns from
// the 81 items, chooses the records and the options, and writes the address book's records
// as comma-separated text. Modeless, one at a time, with its own taskbar button; the
// address-book window keeps it informed of its rows and captions.
class TFileExport : public QWidget {
    Q_OBJECT
public:
    explicit TFileExport(std::unique_ptr<TFileExportLink> Link, QWidget* owner = nullptr);
    ~TFileExport() override;

    QTableWidget* sgDest;   // the output list, one row per entry and an empty last row
    QTableWidget* sgSource; // the 81 items
    QToolButton *btnSet, *btnAdd, *btnAllSet, *btnDelete, *btnAllClear, *btnUp, *btnDown;
    TRecordRangeBox* gbDataSelect;
    QLabel* lblDataCount;
    QCheckBox *chkOutHeader, *chkBindDblQuote, *chkEditHyphen;
    QCheckBox *chkEditTel, *chkEditFax, *chkEditPos, *chkEditPortable1, *chkEditPortable2;
    QRadioButton *rbEncrypt, *rbNormal;
    QProgressBar* pgbarExport;
    QPushButton *btnSaveSettings, *btnExport, *btnClose;

    const TExportLayout& Layout() const { return layout_; }
    int TargetCount() const;

    // Told by the address-book window.
    void UpdateDataCount();
    void UpdateKeywordNames();
    void UpdateProtectMemoNames();

    void btnSetClick();
    void btnAddClick();
    void btnAllSetClick();
    void btnDeleteClick();
    void btnAllClearClick();
    void btnUpClick();
    void btnDownClick();
    void btnSaveSettingsClick();
    void btnExportClick();
    // Writes the chosen records; the count written.
    int WriteRecords(QIODevice& Output);
    // 0 overwrite, 1 append, 9 cancelled.
    int ChooseTextFile();
    // 0 go on, 9 cancelled; the chosen file becomes FileEncrypt.
    int ChooseEncryptedFile();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FormCreate();
    void buildControls();
    void buildLayout();
    void connectHandlers();
    void LoadSettings();
    TFileExportSettings collectSettings() const;
    void FillItemGrid();
    void FillOutputGrid(int SelectRow);
    void setItemRowSelection(int Row);
    void UpdateButtons();
    void UpdateTargetCount();
    void UpdateHyphenBoxes();
    enum class TSetSelection { MoveBoth, KeepItem, KeepBoth };
    void setItemAt(int Row, TSetSelection Selection);
    std::array<QCheckBox*, HyphenBoxCount> hyphenBoxes() const;
    void refreshNames();
    bool dropOnOutput(QEvent* event);
    int outputRow() const;
    int itemRow() const;
    int message(const QString& text, unsigned flags);
    bool checkEntries();
    void exportToTextFile();
    void exportToSelfExtractingFile();
    // Writes the chosen records as text into path with the progress bar; the count written, or
    // nothing after the failure was shown (naming shownPath).
    std::optional<int> writeExportText(const QString& path, bool append, const QString& shownPath);
    // Saves the settings and reports the counts.
    void completeExport(int written);
    // Tells what the last export could not write whole, when anything.
    void reportLosses();
    void savePosition();

    std::unique_ptr<TFileExportLink> link_;
    TExportLayout layout_;
    TExportItemNames names_;
    TFileExportSettings loaded_;
    TExportLosses losses_;
};
