#pragma once

#include "exchange/import/file_import_rules.h"
#include "exchange/import/import_source_map.h"

#include <QDialog>
#include <functional>
#include <memory>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

// The format of a file-column row dragged onto the mapping grid: the column number in decimal.
inline constexpr char ImportColumnMimeType[] = "application/x-zelmot-import-column";

// What the import window needs of the address-book window.
struct FileImportLinks {
    std::vector<ImportSenderEntry> Senders;
    ImportAddressParserMaker MakeAddressParser;
};

// The import of a comma-separated file into the open address book: the file, the mode, the
// assignment of file columns and constants to the import items, the options and the run.
// Closes with OK after a completed run.
class TFileImport : public QDialog {
    Q_OBJECT
public:
    TFileImport(QWidget* owner, FileImportLinks links);
    ~TFileImport() override;

    // Takes the file for the import and shows its name; false when it is not taken, and the edit
    // then names the file loaded before, if any.
    bool LoadHeaderLine(const QString& fileName);
    void SetSourceCell(int sourceNo, int item);

    void bbtnSetClick();
    void bbtnAddClick();
    void bbtnConstClick();
    void bbtnDeleteClick();
    void bbtnRowClearClick();
    void bbtnAllClearClick();
    void bbtnUpClick();
    void bbtnDownClick();
    void bbtnAllSetClick();
    void pmiSetViewClick();
    void btnImportClick();

    // Whether a run that stopped part-way left records in the book: the window stays open after
    // it, and its owner must show the book anew however the window closes.
    bool storedByStoppedRun() const { return storedByStoppedRun_; }

    // For the window's tests.
    const ImportSourceMap& sourceMap() const { return SourceMap; }
    QLineEdit* fileEdit() const { return edtFile; }
    QTableWidget* fileColumns() const { return sgSource; }
    QTableWidget* mappingGrid() const { return sgDest; }
    QPushButton* importButton() const { return btnImport; }
    QCheckBox* skipFirstLine() const { return cbSkipRecord; }
    QCheckBox* noAutoSupplement() const { return cbNotAutoSupplement; }
    void selectItem(int item);
    void selectFileColumn(int column);
    // The source column shown first after the item names (1..9).
    int firstShownSourceColumn() const { return firstSourceColumn_; }

private:
    void buildWindow();
    QGroupBox* buildFileGroup();
    QGroupBox* buildItemGroup();
    QGroupBox* buildOptionGroup();
    void LoadSettings();
    FileImportSettings currentSettings() const;
    void chooseFile();
    void fileEntered();
    bool showsLoadedFile() const;
    void showLoadedFile();
    QString editedFileName() const;
    bool loadEditedFile();
    bool takeEditedFile();
    // Reads the file's first line and prepares the window for it; false when the file is not
    // taken (refused, or its encoding doubted and the user said no), the window unchanged.
    bool acceptHeader(const QString& fileName);
    // The same for a header read already; reloading: the file loaded, read again.
    bool takeHeader(const QString& fileName, ImportHeader header, bool reloading);
    void showColumns(const QStringList& columns);
    bool loadedFileUnchanged();
    void unloadFile();
    int selectedItem() const;
    int selectedFileColumn() const;
    void setOrAdd();
    void dropColumnOnItem(int column, int item);
    void scrollSourceColumns(int step);
    void showItemSources(int item);
    void showAllSources();
    void setButtonsForItem();
    void modeChanged();
    void preselectMatchingColumn();
    int message(const QString& text, unsigned flags);
    ImportStartRequest startRequest() const;
    // takeUngrouped: lines naming a group the book cannot have are taken without it.
    void runImport(bool takeUngrouped = false);
    bool reviewHeldCopies(const ProgramState& state, const QString& openBook);
    bool bookReady(const ImportEngine& engine);
    void enableSettings();
    std::unique_ptr<ImportAddressParser> makeParser() const;

    FileImportLinks links_;
    ImportCaptions captions_;
    ImportSourceMap SourceMap;
    QStringList columns_;
    QString ImportFileName;
    bool FileLoaded = false;
    // The content of the file as checked and shown when it was loaded, and its lines.
    ImportContent checkedContent_;
    std::int64_t lineCount_ = 0;
    // The user chose to take that content though the bytes of some lines could not tell their
    // encoding.
    bool doubtfulEncodingTaken_ = false;
    int firstSourceColumn_ = 1;
    bool storedByStoppedRun_ = false;

    QLineEdit* edtFile;
    QPushButton* btnBrowse;
    QRadioButton* rbAdd;
    QRadioButton* rbUpdate;
    QRadioButton* rbMatchRecNo;
    QRadioButton* rbMatchCustomCode;
    QComboBox* cbMatchColumn;
    QTableWidget* sgSource;
    QTableWidget* sgDest;
    QPushButton* bbtnSet;
    QPushButton* bbtnAdd;
    QPushButton* bbtnConst;
    QPushButton* bbtnDelete;
    QPushButton* bbtnRowClear;
    QPushButton* bbtnAllClear;
    QPushButton* bbtnUp;
    QPushButton* bbtnDown;
    QPushButton* bbtnAllSet;
    // The mapping grid's menu.
    QAction* pmiSetView;
    QAction* pmiRowClear;
    QAction* pmiAllClear;
    QCheckBox* cbSkipRecord;
    QCheckBox* cbNotAutoSupplement;
    QCheckBox* cbSetCorp;
    QRadioButton* rbCorpAll;
    QRadioButton* rbCorpNoName;
    QCheckBox* cbPriorityClass;
    QProgressBar* pgbar;
    QPushButton* btnImport;
    QPushButton* btnCancel;
    QGroupBox* gbFile;
    QGroupBox* gbItems;
    QGroupBox* gbOptions;
};
