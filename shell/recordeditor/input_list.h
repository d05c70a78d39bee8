#pragma once

#include <QDialog>

#include <cstdint>

class QListWidget;

// The editor of the candidate lists (departments, posts, honorifics, keyword histories). The
// phone-book side's list editor is not part of this build yet: this one shows the chosen list
// and changes none, so the record editor's refill after it has nothing to do.
class TInputList : public QDialog {
    Q_OBJECT
public:
    explicit TInputList(QWidget* owner = nullptr);

    // 0 department, 1 post, 2 honorific, 3 to 5 keyword histories 1 to 3.
    void SelectList(int Kind);
    // Bit n set: list n (numbered as SelectList's kinds) was changed on OK.
    void GetChangedLists(std::uint8_t& Set) const;

    QListWidget* lbxItems;
};
