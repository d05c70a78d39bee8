#pragma once

#include "common/app/help_context.h"
#include "layoutobjects/printdata/data_form_rec.h"
#include "layoutobjects/printdata/print_kinds.h"

#include <array>
#include <cstdint>

// What the layout detail dialog's controls show of bytes 60-100 of a record.
struct LayoutDetailValues {
    // Slider positions: recipient name, address, addition; sender name, address, contacts.
    std::array<int, 6> Sizes{};
    // Selected list indexes: company, department, position.
    std::array<int, 3> Ratios{};
    bool CharSpace = false;
    bool CorpBreak = false;
    // Alignment buttons 0 "均等", 1 "左・上寄せ", 2 "右・下寄せ", 3 "中央寄せ".
    int NameAlign = 0;
    int SendNameAlign = 0;
    bool Series = false; // sender joint names together ("まとめて表示する")
};

// Which of the dialog's controls take input.
struct LayoutDetailEnabling {
    bool RecipientItems = true; // the eight recipient item boxes
    bool SenderItems = true;    // the eight sender item boxes and the four contact boxes
    bool Ratios = true;         // the ratio edit, lists and labels
    bool AdditionSize = true;   // "追加情報：" and its slider
    bool SenderFont = true;     // sender sizes and sender alignment
    bool RecipientFont = true;  // recipient name and address sizes and recipient alignment
};

// The rules of the layout detail dialog, without widgets: the automatic-layout switch, the
// print target and the editor's settings decide what takes input.
class TLayoutDetailDialogRules {
public:
    static constexpr int ItemPageCount = 3;

    static LayoutDetailValues valuesOf(const TDataFormRec& record);
    // Writes bytes 60-100; the rest of the record stays.
    static void writeValues(const LayoutDetailValues& values, TDataFormRec& record);

    // The box that an index of the shown-item accessors names: addresses 0, 1, else the third;
    // contacts 0-2, else the fourth.
    static int addressBox(int index);
    static int additionBox(int index);

    // The help context of a page: 103 for the layout and font pages, 104 for placement.
    static HelpTopic helpContextOfPage(int page);

    // The slider position a press at x selects, with the channel from left to right.
    static int positionAt(int x, int left, int right, int minimum, int maximum);

    // The automatic-layout box took `checked` (a click or a change by the program).
    void AutoChanged(bool checked);
    void SetIndividualLayout(bool individual);
    void SetPrintTarget(TPrintTarget target);
    void SetPaperKind(TPaperKind kind);
    void SetDesignMode(bool designMode);

    bool autoChecked() const { return autoChecked_; }
    std::uint8_t individualLayout() const { return individualLayout_; }
    TPrintTarget printTarget() const { return printTarget_; }
    const LayoutDetailEnabling& enabling() const { return enabling_; }

private:
    void enableItemsForTarget();

    bool autoChecked_ = false;
    std::uint8_t individualLayout_ = 0;
    TPrintTarget printTarget_ = TPrintTarget::RecipientAndSender;
    LayoutDetailEnabling enabling_;
};
