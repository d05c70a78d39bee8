#pragma once

#include "common/bindings/library_binding.h"
#include "common/controls/name_dic_popup.h"
#include "common/controls/reading_capture.h"
#include "phonesearch/dictionaries/name_dic_rules.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <cstdint>

class QLabel;
class QRadioButton;
class QTableWidget;
class QTimer;
class QToolButton;

// The popup that offers the kanji forms of a surname or given name while its reading is typed,
// read through Wendrix.dll. It never takes the focus from the owner's edit: a frameless tool
// window shown without activation, its grid and buttons without focus. A pick posts
// WM_APP_NAMEDIC to the form that opened it, and to that form only. A missing library or entry
// is silent: there are no candidates and the popup never shows.
class TTntNameDic : public QWidget, public NameDicPopupWindow {
public:
    // owner: the form that opens the popup and receives its picks.
    explicit TTntNameDic(QWidget* owner);
    ~TTntNameDic() override;

    QTableWidget* sgNameList;
    QLabel* lblItem;
    QRadioButton* rbLineage;
    QRadioButton* rbFirst;
    QToolButton* sbtnClose;
    QTimer* tmrActive;

    QWidget* Widget() override { return this; }
    void SetFolders(const QString& libraryFolder, const QString& dictionaryFolder) override;
    void SetHighlightColor(const QColor& color) override { highlightColor_ = color; }
    // Loads the library and resets the grid and the kind.
    void Prepare() override;
    // The number of kanji forms of a reading; 0 without the library.
    std::int32_t CountCandidates(const AnsiString& reading, TNameDicKind kind) override;
    // Fills the grid with the forms of the current reading; closes the popup when the list
    // call fails.
    void ShowCandidates(std::int32_t count) override;
    // A key forwarded from the owner's edit (Windows key code); true when consumed.
    bool HandleKey(std::uint32_t key) override;
    void SetKind(TNameDicKind kind) override;
    void SetReading(const AnsiString& reading) override { reading_ = reading; }

    TNameDicKind Kind() const override { return kind_; }
    const AnsiString& ChosenName() const override { return chosenName_; }
    const AnsiString& Reading() const override { return reading_; }
    QWidget* Owner() const override { return owner_; }
    const NameDicRules::NameGrid& Grid() const { return grid_; }
    const NameDicRules::GridPosition& Position() const { return position_; }
    bool IsDictionaryLoaded() const { return wendrix_.isLoaded(); }
    // Places the popup right under an edit of the owner and keeps it there when the owner
    // moves.
    void FollowEdit(QWidget* edit) override;

    void RadioButtonClick(TNameDicKind kind);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadDictionary();
    void UnloadDictionary();
    void showGrid();
    void pick(const NameDicRules::Pick& choice);
    void tmrActiveTimer();
    void placeUnderEdit();

    LibraryBinding wendrix_;
    QPointer<QWidget> owner_;
    QPointer<QWidget> edit_;
    QString libraryFolder_;
    QString dictionaryFolder_;
    TNameDicKind kind_ = TNameDicKind::nkLineage;
    AnsiString chosenName_;
    AnsiString reading_;
    NameDicRules::NameGrid grid_;
    NameDicRules::GridPosition position_;
    bool empty_ = false;
    QColor highlightColor_;
};

// The program-wide reference to the open popup: its maker sets it, the popup clears it.
extern QPointer<TTntNameDic> TntNameDic;

// Makes the forms' name edits (NameDicPopup) open this popup; the program does it at start-up.
void InstallNameDicPopup();
