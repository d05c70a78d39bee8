#pragma once

#include "common/controls/input_list_rules.h"

#include <QDialog>
#include <array>
#include <cstdint>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRect;
class QTabBar;

// The editor of the six lists of input candidates the data module keeps (departments, posts,
// honorifics and the candidates of keyword fields 6 to 8), one tab per list. Entries are
// added, renamed, deleted and reordered on working copies; only OK writes the lists that
// changed, each as a whole.
class TInputList : public QDialog {
public:
    explicit TInputList(QWidget* owner = nullptr);

    // 0 departments, 1 posts, 2 honorifics, 3 to 5 the keyword lists; called before showing.
    void SelectList(int index);
    // Bit i set: list i was changed (read after OK).
    void GetChangedLists(std::uint8_t& set) const;

    QTabBar* tabctlInputList;
    QLabel* lblName;
    QLineEdit* edtName;
    QLabel* lblList;
    QListWidget* lbxList;
    QPushButton* bbtnAdd;
    QPushButton* bbtnUpdate;
    QPushButton* bbtnDelete;
    QPushButton* bbtnUp;
    QPushButton* bbtnDown;
    QPushButton* btnOk;
    QPushButton* btnCancel;

    void tabctlInputListChanging();
    void tabctlInputListChange();
    void edtNameKeyPress();
    void lbxListClick();
    void lbxListDblClick();
    void lbxListKeyPress();
    void bbtnAddClick();
    void bbtnUpdateClick();
    void bbtnDeleteClick();
    void bbtnUpClick();
    void bbtnDownClick();
    void btnOkClick();
    void btnCancelClick();
    // Escape and the close box ask as the Cancel button does.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    bool FormMouseWheel(const QPoint& position, int delta);
    // The current list as its tab was left, else as stored, with the given rows selected.
    void ShowList(const QList<int>& selected = {});
    void UpdateMoveButtons();
    void SaveLists();

    // The typed name as the list will store it (CP932): a character that CP932 cannot hold is
    // asked about first; nothing when the user goes back to it.
    std::optional<QString> keptName();
    QStringList listedEntries() const;
    QList<int> selectedRows() const;
    void showEntries(const QStringList& entries, const QList<int>& selected);
    void focusName();
    // A refused edit: its message, and the focus where the user mends it.
    bool refused(TInputListRules::EditOutcome outcome, QWidget* mend);
    // Up and Down: the selected block moves one place when the move rule lets it.
    void moveSelected(bool (*move)(QStringList&, QList<int>&));
    void markChanged() { Changed.at(current_) = true; }
    bool anyChanged() const;

    std::array<QString, TInputListRules::ListCount> SavedTexts;
    std::array<std::optional<QStringList>, TInputListRules::ListCount> WorkingLists;
    std::array<std::optional<QList<int>>, TInputListRules::ListCount> SavedSelections;
    std::array<bool, TInputListRules::ListCount> Changed{};
    std::array<QString, TInputListRules::ListCount> captions_;
    int current_ = 0;
};
