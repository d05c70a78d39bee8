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
#include "links/map_views.h"
#include "links/qr_code_map.h"
#include "links/route_forms.h"
#include "shell/recordeditor/map_dispatch_rules.h"

#include <QLineEdit>

namespace {

constexpr std::int32_t MapHelpContext = 51;
constexpr std::int32_t RouteHelpContext = 52;
constexpr std::int32_t MappleZoom = 300;

QString trimmedText(const QLineEdit* edit) {
    return toWide(toAnsi(edit->text()).trimmed());
}

void showMissing(QWidget* owner, int program) {
    AppMessageBox(owner, TMapDispatchRules::MissingProgramMessage(program),
                  QString::fromUtf8(ProductTitle), MessageBoxFlags::Information);
}

// Shows a view modally; a view that hands a position back leaves its final one in the request.
void runPositionView(TMapProgramView& view, TMapLocation& request) {
    view.exec();
    view.GetLocation(request.Latitude, request.Longitude);
}

// A view centred on the editor under the map help context.
template <typename View> bool runCentredView(QWidget& editor, TMapLocation& request) {
    View view(&editor);
    CenterFormOnOwner(&view, &editor);
    setHelpContext(view, MapHelpContext);
    view.SetLocation(request);
    runPositionView(view, request);
    return true;
}

// A view told the editor as its owner window (and the program folder, where it takes one).
template <typename View>
bool runOwnedView(QWidget& editor, TMapLocation& request, const QString& programFolder = {}) {
    View view(&editor);
    if (!programFolder.isEmpty())
        view.SetProgramFolder(programFolder);
    view.SetOwnerWindow(&editor);
    view.SetLocation(request);
    runPositionView(view, request);
    return true;
}

} // namespace

void TDataInquiry::bbtnMapClick() {
    const WaitCursor wait;
    const ProgramState& state = programState();
    const int program = state.MapProgram;
    const bool permitted =
        !CurrentRecord || (TMapDispatchRules::AsksBeforeTaking(program) &&
                           AppMessageBox(this, TMapDispatchRules::TakePositionQuestion,
                                         QString::fromUtf8(ProductTitle),
                                         MessageBoxFlags::YesNo) == MessageBoxResult::Yes);
    TMapLocation request;
    request.Kind = state.MapSearchKind;
    request.Latitude = Latitude;
    request.Longitude = Longitude;
    request.Phone = toWide(FilterNumberChars(toAnsi(edtTel->text()), NumberChars::Digits));
    request.Address = trimmedText(edtTdfkn) + trimmedText(edtAdrs1) + trimmedText(edtAdrs2) +
                      trimmedText(edtAdrs3);
    const bool ran = RunMapProgram(program, request);
    if (!ran || !permitted || !MapProgramBringsPositionBack(program))
        return;
    if (request.Latitude == Latitude && request.Longitude == Longitude)
        return;
    Latitude = request.Latitude;
    Longitude = request.Longitude;
    if (CurrentRecord)
        WriteMapPosition();
}

bool TDataInquiry::RunMapProgram(int Program, TMapLocation& Request) {
    const QString exeFolder = programState().ExeFolder;
    const auto missing = [&] {
        showMissing(this, Program);
        return false;
    };
    switch (Program) {
    case MapPrograms::AtlasMate: {
        if (!FindAtlasMate())
            return missing();
        TAtlasMateView view(this);
        view.SetProgramFolder(exeFolder);
        view.SetOwnerWindow(this);
        const int answer = view.SetLocation(Request);
        if (answer == 2 || answer == 3) {
            AppMessageBox(this, TMapDispatchRules::PhoneNeededMessage,
                          QString::fromUtf8(ProductTitle), MessageBoxFlags::Information);
            edtTel->setFocus();
            return false;
        }
        runPositionView(view, Request);
        return true;
    }
    case MapPrograms::ProAtlas2002:
        return (FindProAtlas2002() || missing()) && runCentredView<TProAtlasView>(*this, Request);
    case MapPrograms::ProAtlasW:
        if (!FindProAtlasW())
            return missing();
        Request.UseExitHook = 1;
        return runOwnedView<TProAtlasWView>(*this, Request, exeFolder);
    case MapPrograms::MapFan:
        return (FindMapFan() || missing()) && runCentredView<TMapFanView>(*this, Request);
    case MapPrograms::MapFanNet:
        return (FindMapFanNet() || missing()) && runOwnedView<TMapFanNetView>(*this, Request);
    case MapPrograms::MapFanPlanner:
        return (FindMapFanPlanner() || missing()) && runOwnedView<TMapFanPLANView>(*this, Request);
    case MapPrograms::Mapple: {
        if (!FindMapple())
            return missing();
        Request.MapClass = -1;
        Request.Zoom = MappleZoom;
        const QRect bounds = frameGeometry();
        Request.Left = bounds.left();
        Request.Top = bounds.top();
        Request.Right = bounds.left() + bounds.width();
        Request.Bottom = bounds.top() + bounds.height();
        return runOwnedView<TMappleView>(*this, Request);
    }
    case MapPrograms::EmapZ:
        return OpenEmapZ(Request) || missing();
    case MapPrograms::ItsMoNavi:
        return OpenItsMoNavi(Request) || missing();
    case MapPrograms::GrandMap:
        return OpenGrandMap(Request) || missing();
    case MapPrograms::GoogleMaps:
        // The web map always searches the address; the entry's own position stays as it is.
        Request.Kind = 1;
        Request.Latitude = 0;
        Request.Longitude = 0;
        return OpenGoogleMaps(Request) || missing();
    default:
        return false;
    }
}

void TDataInquiry::WriteMapPosition() {
    CurrentRecord->Latitude = Latitude;
    CurrentRecord->Longitude = Longitude;
    if (!DMZelmot215 || !DMZelmot215->AdrsTable)
        return;
    TableCursor cursor(*DMZelmot215->AdrsTable);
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
    TDMZelmot215::FlushAfterPost(cursor);
}

void TDataInquiry::bbtnQRMapClick() {
    const WaitCursor wait;
    TQRCodeMap form(this);
    CenterFormOnOwner(&form, this);
    form.SetAddress(edtTdfkn->text() + edtAdrs1->text() + edtAdrs2->text() + edtAdrs3->text());
    form.exec();
}

void TDataInquiry::bbtnRootClick() {
    const WaitCursor wait;
    const ProgramState& state = programState();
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
        form.MapHelpContexts = {MapHelpContext, MapHelpContext};
        form.StartLatitude = latitude;
        form.StartLongitude = longitude;
        form.exec();
        return;
    }
    TNorikaeMain form(this);
    if (!form.ConnectRailServer())
        return;
    CenterFormOnOwner(&form, this);
    setHelpContext(form, RouteHelpContext);
    form.SetProgramFolder(state.ExeFolder);
    form.SubHelpContexts = {RouteHelpContext, MapHelpContext, MapHelpContext};
    form.StartLatitude = Latitude;
    form.StartLongitude = Longitude;
    form.exec();
}
