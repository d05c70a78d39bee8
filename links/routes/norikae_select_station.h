#pragma once

#include "links/routes/norikae_main_rules.h"
#include "links/routes/norikae_objects.h"
#include "links/routes/route_dialog.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QTreeWidget;

// "駅選択" of the route-server route search: a station among the route program's candidates
// for a search text. Works on a copy of the station handed in.
class TNorikaeSelectStation : public TRouteDialog {
    Q_OBJECT
public:
    explicit TNorikaeSelectStation(QWidget* owner);
    ~TNorikaeSelectStation() override;

    // Connects the candidate object; false after the message when the program cannot serve.
    bool ConnectCandidates();
    void SetStation(const TNorikaeStation& Station) { station_ = Station; }
    const TNorikaeStation& Station() const { return station_; }

    QLineEdit* edName;
    QTreeWidget* lvStation;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Search();
    void btnOKClick();

    std::unique_ptr<INorikaeAnnai> annai_;
    std::unique_ptr<IEkiKouho> kouho_;
    std::unique_ptr<IEkiKouhoList> candidates_;
    TNorikaeStation station_;
};

// The message of a route program that does not answer as it should.
void ShowNorikaeFailure();
