// The record editor's map, QR-map and route buttons: the shown entry handed to the outside map
// and route programs, and a position chosen on a map taken back.
#include "shell/recordeditor/data_inquiry.h"

#include "base/cp932_codec.h"
#include "base/date_time.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/help_context.h"
#include "common/app/program_state.h"
#include "common/app/wait_cursor.h"
#include "common/app/window_helpers.h"
#include "common/data/address_record_mapper.h"
#include "common/data/data_module.h"
#include "common/data/table_definitions.h"
#include "common/text/text_helpers.h"
#include "links/maps/map_dispatch.h"
#include "links/maps/views/qr_code_map.h"
#include "links/routes/expert_main.h"
#include "links/routes/norikae_main.h"
#include "links/routes/route_programs.h"
#include "shell/recordeditor/map_dispatch_rules.h"

#include <QLineEdit>
#include <optional>

namespace {

// Shared by the map caller and by the map windows the route forms open.
constexpr HelpTopic MapWindowHelpContext = HelpTopic::CopyItemsAndMaps;
constexpr HelpTopic RouteHelpContext = HelpTopic::Route;

// The text is trimmed in its ANSI form and then widened back.
QString trimmedText(const QLineEdit* edit) {
    return toWide(toAnsi(edit->text()).trimmed());
}

// The record editor as the map links see it.
class EditorMapCaller : public MapLinkCaller {
public:
    // Holds references to the editor and its phone edit, so it must not outlive them;
    // RunMapProgram builds it on the stack for each call.
    EditorMapCaller(QWidget& editor, QLineEdit& phoneEdit)
        : editor_(editor), phoneEdit_(phoneEdit) {}
    QWidget& MapCallerWindow() override { return editor_; }
    HelpTopic MapHelpContext() const override { return MapWindowHelpContext; }
    void ReportMissingMapProgram(int program) override {
        AppMessageBox(&editor_, TMapDispatchRules::MissingProgramMessage(program),
                      QString::fromUtf8(ProductTitle), MessageBoxFlags::Information);
    }
    // The focus moves to the phone edit so the number the map needs can be typed straight away.
    void AskForPhoneNumber() override {
        AppMessageBox(&editor_, TMapDispatchRules::PhoneNeededMessage,
                      QString::fromUtf8(ProductTitle), MessageBoxFlags::Information);
        phoneEdit_.setFocus();
    }

private:
    QWidget& editor_;
    QLineEdit& phoneEdit_;
};

} // namespace

// The permission is settled before the map runs. With no shown record it always holds; with one,
// it holds only when the program asks first and the answer is Yes.
void TDataInquiry::bbtnMapClick() {
    const WaitCursor wait;
    const ProgramState& state = programState();
    const int program = state.MapProgram;
    const bool permitted =
        !CurrentRecord || (TMapDispatchRules::AsksBeforeTaking(program) &&
                           AppMessageBox(this, TMapDispatchRules::TakePositionQuestion,
                                         QString::fromUtf8(ProductTitle),
                                         MessageBoxFlags::YesNo) == MessageBoxResult::Yes);
    TMapSearchParams request;
    request.Kind = state.MapSearchKind;
    request.Latitude = Latitude;
    request.Longitude = Longitude;
    // Only digits are sent, so "03-1234-5678" becomes "0312345678".
    request.Phone = toWide(FilterNumberChars(toAnsi(edtTel->text()), NumberChars::Digits));
    request.Address = trimmedText(edtTdfkn) + trimmedText(edtAdrs1) + trimmedText(edtAdrs2) +
                      trimmedText(edtAdrs3);
    const bool ran = RunMapProgram(program, request);
    // A map run without permission is still shown, but any position it hands back is ignored.
    if (!ran || !permitted || !MapProgramBringsPositionBack(program))
        return;
    // An unchanged position writes nothing, so the update time is not touched.
    if (request.Latitude == Latitude && request.Longitude == Longitude)
        return;
    Latitude = request.Latitude;
    Longitude = request.Longitude;
    if (CurrentRecord)
        WriteMapPosition();
}

bool TDataInquiry::RunMapProgram(int Program, TMapSearchParams& Request) {
    if (Program == MapPrograms::GoogleMaps) {
        // The web map always searches the address; the entry's own position stays as it is.
        Request.Kind = 1;
        Request.Latitude = 0;
        Request.Longitude = 0;
    }
    // The caller lives only for this dispatch; the dispatch's result is returned as it stands.
    EditorMapCaller caller(*this, *edtTel);
    return DispatchMapLink(Program, Request, caller);
}

// Needs CurrentRecord set. The in-memory record takes the position first, so it holds it even when
// the table is missing or the record number is not found.
void TDataInquiry::WriteMapPosition() {
    CurrentRecord->Latitude = Latitude;
    CurrentRecord->Longitude = Longitude;
    if (!DMZelmot215 || !DMZelmot215->AdrsTable)
        return;
    TableCursor cursor(*DMZelmot215->AdrsTable);
    // With the index name cleared, the key searched for is the record number.
    cursor.setIndexName("");
    if (!cursor.findKey({TableValue(CurrentRecord->RecNo)}))
        return;
    cursor.edit();
    adrsField(cursor, AdrsField::Latitude).setInteger(Latitude);
    adrsField(cursor, AdrsField::Longitude).setInteger(Longitude);
    adrsField(cursor, AdrsField::UpdDateTime).setDateTime(currentDateTime());
    try {
        cursor.post();
    } catch (const std::exception&) {
        // The editor already holds the position; the next save writes it.
        cursor.cancel();
    }
    // Runs whether the post succeeded or was cancelled.
    TDMZelmot215::FlushAfterPost(cursor);
}

void TDataInquiry::bbtnQRMapClick() {
    std::optional<WaitCursor> wait(std::in_place);
    TQRCodeMap form(this);
    CenterFormOnOwner(&form, this);
    form.SetAddress(edtTdfkn->text() + edtAdrs1->text() + edtAdrs2->text() + edtAdrs3->text());
    // The wait cursor covers only building the form; the modal dialog runs with the normal cursor.
    wait.reset();
    form.exec();
}

void TDataInquiry::bbtnRootClick() {
    const ProgramState& state = programState();
    std::optional<WaitCursor> wait(std::in_place);
    // The expert program starts from the point ExpertStartPoint derives from the entry's position.
    // The other route program gets the position as it stands.
    if (state.RouteProgram == RoutePrograms::Expert) {
        const auto [latitude, longitude] = TMapDispatchRules::ExpertStartPoint(Latitude, Longitude);
        TExpertMain form(this);
        CenterFormOnOwner(&form, this);
        setHelpContext(form, RouteHelpContext);
        form.SetFolders(state.ExeFolder, state.ExeFolder + "Dic/");
        form.OptionColors = {makeColorRef(0, 0, 255),
                             colorRefFromColor(palette().color(QPalette::WindowText))};
        form.StationHelpContext = RouteHelpContext;
        form.ConditionHelpContext = RouteHelpContext;
        form.MapHelpContexts = {MapWindowHelpContext, MapWindowHelpContext};
        form.StartLatitude = latitude;
        form.StartLongitude = longitude;
        wait.reset();
        form.exec();
        return;
    }
    TNorikaeMain form(this);
    wait.reset();
    // Its wait cursor is released before connecting; a failed connection returns without showing
    // the form.
    if (!form.ConnectRailServer())
        return;
    CenterFormOnOwner(&form, this);
    setHelpContext(form, RouteHelpContext);
    form.SetProgramFolder(state.ExeFolder);
    form.SubHelpContexts = {RouteHelpContext, MapWindowHelpContext, MapWindowHelpContext};
    form.StartLatitude = Latitude;
    form.StartLongitude = Longitude;
    form.exec();
}
