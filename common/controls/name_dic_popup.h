#pragma once

#include "base/ansi_string.h"
#include "common/controls/reading_capture.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <map>

class QWidget;
class TTntNMDComboBox;
class TTntNMDEdit;

// The name dictionary popup as the forms' name edits use it. The popup itself is made by the
// phone-book dictionaries, a layer above; the program installs its maker at start-up.
class NameDicPopupWindow {
public:
    virtual ~NameDicPopupWindow() = default;

    virtual QWidget* Widget() = 0;
    virtual void SetFolders(const QString& libraryFolder, const QString& dictionaryFolder) = 0;
    virtual void SetHighlightColor(const QColor& color) = 0;
    virtual void Prepare() = 0;
    virtual std::int32_t CountCandidates(const AnsiString& reading, TNameDicKind kind) = 0;
    virtual void ShowCandidates(std::int32_t count) = 0;
    virtual bool HandleKey(std::uint32_t key) = 0;
    virtual void SetKind(TNameDicKind kind) = 0;
    virtual void SetReading(const AnsiString& reading) = 0;
    virtual TNameDicKind Kind() const = 0;
    virtual const AnsiString& ChosenName() const = 0;
    virtual const AnsiString& Reading() const = 0;
    virtual QWidget* Owner() const = 0;
    virtual void FollowEdit(QWidget* edit) = 0;
};

// Makes a popup whose picks go to `owner`.
using NameDicPopupMaker = std::function<NameDicPopupWindow*(QWidget* owner)>;
// Installs the maker (an empty one: no popup ever shows) and answers the one it replaced.
NameDicPopupMaker setNameDicPopupMaker(NameDicPopupMaker maker);

// A form's side of the name dictionary: hooked name edits, each with the tag that tells them
// apart, show the popup right under themselves while a reading is typed, forward their keys to
// it, and receive the name picked in it (WM_APP_NAMEDIC). The popup follows the form when it
// moves. There is one popup in the whole program; a form that needs it while another form's is
// open closes that one and makes its own, so a pick always reaches the form whose edit asked.
class NameDicPopup : public QObject {
public:
    // The kind to look a reading up with while the popup is not showing yet: the form's rule
    // over the kind the edit reports.
    using KindRule = std::function<TNameDicKind(int tag, TNameDicKind reported)>;
    // What a pick does; by default the name goes into the tagged edit, the popup closes and the
    // edit takes the focus.
    using ChoiceHandler = std::function<void(int tag, const AnsiString& name,
                                             const AnsiString& reading, TNameDicKind kind)>;

    // owner: the form; the helper is its child.
    explicit NameDicPopup(QWidget* owner);
    ~NameDicPopup() override;

    void SetHighlightColor(const QColor& color) { highlightColor_ = color; }
    void SetKindRule(KindRule rule) { kindRule_ = std::move(rule); }
    void SetOnChosen(ChoiceHandler handler) { onChosen_ = std::move(handler); }

    // Routes the edit's OnConvertNeed and OnConvertKeyDown here.
    void Hook(TTntNMDEdit* edit, int tag);
    void Hook(TTntNMDComboBox* combo, int tag);

    // OnConvertNeed of the edit of `tag`.
    void ConvertNeed(int tag, TNameDicKind kind, bool show, const AnsiString& reading);
    // OnConvertKeyDown: the open popup's answer to the key.
    void ConvertKeyDown(std::uint32_t key, bool& result);
    // Puts a pick into the tagged edit as the default handler does.
    void InsertChoice(int tag, const AnsiString& name, const AnsiString& reading,
                      TNameDicKind kind);

    // This form's popup while it shows, else nullptr.
    NameDicPopupWindow* Popup() const;
    // The tag of the edit the popup serves (-1 before the first show).
    int Tag() const { return tag_; }
    QWidget* EditOf(int tag) const;
    void Close();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NameDicPopupWindow* makePopup();
    void showPopup(QWidget* edit, TNameDicKind kind, const AnsiString& reading);
    void pickArrived();

    QWidget* owner_;
    std::map<int, QPointer<QWidget>> edits_;
    KindRule kindRule_;
    ChoiceHandler onChosen_;
    QColor highlightColor_ = Qt::blue;
    int tag_ = -1;
};
