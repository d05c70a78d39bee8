/*
 * Stands in for the name dictionary popup so tests can drive and inspect it. Each instance adds
 * itself to the static list on construction and leaves it on destruction, letting a test reach
 * popups the code under test created. Candidate counts come from a static table keyed by reading
 * and kind. Calls, keys and the followed edit are recorded in public fields.
 */
#pragma once

#include "base/cp932_codec.h"
#include "common/app/app_events.h"
#include "common/controls/name_dic_popup.h"

#include <QString>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

// A popup with a fixed dictionary: readings of surnames and given names with their number of
// forms; it takes Enter only once a name is marked, and a pick posts to its owner.
class FakePopup : public QWidget, public NameDicPopupWindow {
public:
    explicit FakePopup(QWidget* owner)
        : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint), owner_(owner) {
        setAttribute(Qt::WA_DeleteOnClose);
        setAttribute(Qt::WA_ShowWithoutActivating);
        made.push_back(this);
    }
    ~FakePopup() override { std::erase(made, this); }

    QWidget* Widget() override { return this; }
    void SetFolders(const QString&, const QString&) override {}
    void SetHighlightColor(const QColor&) override {}
    void Prepare() override { ++prepared; }
    // Each asked kind is recorded. Readings are looked up in wide form, and any unlisted pair
    // gives 0: "ﾀﾛｳ" with nkFirst gives 3, with nkLineage 0.
    std::int32_t CountCandidates(const AnsiString& reading, TNameDicKind kind) override {
        countedKinds.push_back(kind);
        const auto found = counts.find({toWide(reading), kind});
        return found == counts.end() ? 0 : found->second;
    }
    void ShowCandidates(std::int32_t) override {}
    // Every key is recorded. Until mark is called, each key returns false, i.e. not taken. After
    // that, other keys are taken, and Enter also posts WM_APP_NAMEDIC to the owner.
    bool HandleKey(std::uint32_t key) override {
        keys.push_back(key);
        if (key != 0x0D || !marked)
            return marked;
        postAppEvent(owner_, WM_APP_NAMEDIC);
        return true;
    }
    void SetKind(TNameDicKind kind) override { kind_ = kind; }
    void SetReading(const AnsiString& reading) override { reading_ = reading; }
    TNameDicKind Kind() const override { return kind_; }
    const AnsiString& ChosenName() const override { return chosen_; }
    const AnsiString& Reading() const override { return reading_; }
    QWidget* Owner() const override { return owner_; }
    void FollowEdit(QWidget* edit) override { under = edit; }

    // Makes the name the chosen one and lets later keys be taken.
    void mark(const char* name) {
        chosen_ = ansiFromUtf8(name);
        marked = true;
    }

    static inline std::vector<FakePopup*> made;
    static inline std::map<std::pair<QString, TNameDicKind>, int> counts = {
        {{QStringLiteral("ﾔﾏﾀﾞ"), TNameDicKind::nkLineage}, 2},
        {{QStringLiteral("ﾀﾛｳ"), TNameDicKind::nkFirst}, 3},
    };
    int prepared = 0;
    bool marked = false;
    QWidget* under = nullptr;
    std::vector<std::uint32_t> keys;
    std::vector<TNameDicKind> countedKinds;

private:
    QWidget* owner_;
    TNameDicKind kind_ = TNameDicKind::nkLineage;
    AnsiString chosen_;
    AnsiString reading_;
};
