#pragma once

#include "base/colorref.h"
#include "links/routes/expert_settings.h"
#include "links/routes/route_dialog.h"

#include <array>

class QDateEdit;
class QPushButton;
class QRadioButton;

// "探索条件": the seven route conditions and the ride date. Works on a copy; OK writes all
// eight values to the settings file.
class TExpertSearchCondition : public TRouteDialog {
    Q_OBJECT
public:
    explicit TExpertSearchCondition(QWidget* owner);

    void SetColors(const std::array<COLORREF, 2>& Colors) { colors_ = Colors; }
    void SetConditions(const TExpertConditions& Conditions) { conditions_ = Conditions; }
    const TExpertConditions& Conditions() const { return conditions_; }

    // The option buttons of each condition, value = index (the third is null for two options).
    std::array<std::array<QRadioButton*, 3>, TExpertConditions::Count> rbOptions{};
    QDateEdit* dtpRideDate;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    // Shows each value as its checked option and the ride date (today when none is set).
    void FormShow() override;

private:
    void ColourGroup(std::size_t Condition);
    void btnOKClick();

    std::array<COLORREF, 2> colors_{};
    TExpertConditions conditions_;
};
