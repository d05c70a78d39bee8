/*
 * Drives an outside map program through automation, chosen by the detected product number, and
 * reads back where the user left it. SetLocation stores the request both as numbers and as
 * degree-minute-second text. ShowMap creates the automation object, waits for its main window,
 * moves it with showPosition, and follows the program while PollPosition reads the map's centre.
 * For products 2 and below, the answer is instead the mark the user sets, delivered to customEvent
 * as WM_USER_MAPEVENT. An optional exit-hook library is loaded for the session and unloaded on
 * every return from ShowMap.
 */
#include "links/maps/views/proatlas_w_view.h"

#include "common/app/app_events.h"
#include "common/app/window_helpers.h"
#include "links/maps/map_detection.h"
#include "links/maps/map_location.h"
#include "outside/include/pa_exit_hook.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace {

const QString ProAtlasNoClassMessage =
    QStringLiteral("プロアトラスＷ または プロアトラスSV のクラスが生成できませんでした\r\n"
                   "一度 プロアトラスＷ または プロアトラスSV を単体起動させてください");
const QString ProAtlasNotShownMessage =
    QStringLiteral("プロアトラスＷ または プロアトラスSV が表示できませんでした\r\n"
                   "プロアトラスＷ または プロアトラスSV のインストール状況を確認してください");

// The layer the later products are shown at.
constexpr std::int32_t LaterProductsLayer = 6;

// True for products 2 and below: those answer with the user's mark, and later ones with the polled
// map centre.
bool marksPosition(std::int32_t product) {
    return product <= 2;
}

} // namespace

TProAtlasWView::TProAtlasWView(QWidget* owner)
    : THiddenMapView(owner),
      exitHook_("PAExtMsg.dll", std::vector<std::string>{"BeginExitMsgHook", "EndExitMsgHook"}) {
    setObjectName(QStringLiteral("TProAtlasWView"));
}

TProAtlasWView::~TProAtlasWView() {
    // Ends the hook here as well, in case ShowMap never ran to its end.
    endExitHook();
}

int TProAtlasWView::SetLocation(const TMapSearchParams& Request) {
    product_ = mapProgramsFound().ProAtlasWProduct;
    kind_ = Request.Kind;
    latitude_ = polledLatitude_ = Request.Latitude;
    longitude_ = polledLongitude_ = Request.Longitude;
    latitudeText_ = markLatitude_ = FormatDegMinSec(Request.Latitude);
    longitudeText_ = markLongitude_ = FormatDegMinSec(Request.Longitude);
    address_ = Request.Address;
    // Only the low byte of UseExitHook counts, so 0x100 asks for no hook; product 1 never uses it.
    exitHookRequested_ = product_ >= 2 && (Request.UseExitHook & 0xFF) != 0;
    const bool productW = product_ == 1;
    // Product 1 sets both flags, so for it an address asked first is dropped.
    const LookupVariant variant{productW, productW};
    // ProAtlas W has no address search: an address asked first is not sent at all.
    if (kind_ == 1 && variant.dropKeyWhenKeyFirst)
        address_.clear();
    return ApplyLookupRule(kind_, hasCoordinates(), !address_.isEmpty(), variant);
}

void TProAtlasWView::GetLocation(std::int32_t& Latitude, std::int32_t& Longitude) const {
    if (marksPosition(product_)) {
        Latitude = ParseDegMinSec(markLatitude_);
        Longitude = ParseDegMinSec(markLongitude_);
    } else {
        Latitude = polledLatitude_;
        Longitude = polledLongitude_;
    }
}

void TProAtlasWView::ShowMap() {
    if (exitHookRequested_)
        beginExitHook();
    // Product n uses ProgIds[n - 1]. Out of range, as with product 0, map_ stays null and the
    // class message is shown.
    if (product_ >= 1 && product_ <= static_cast<std::int32_t>(ProAtlasWProgIds.size()))
        map_ = createOutsideObjectAs<IProAtlasWMap>(
            ProAtlasWProgIds[static_cast<std::size_t>(product_ - 1)]);
    if (!map_) {
        ShowInformation(ProAtlasNoClassMessage);
    } else if (waitForMainWindow()) {
        try {
            // The window is forced to the front before moving and again after re-reading the main
            // window, since it may change once the map is shown.
            ForceForegroundWindow(mainWindow_);
            showPosition();
            mainWindow_ = map_->hwndMain();
            ForceForegroundWindow(mainWindow_);
            map_->SetEnableAddedText(false);
            map_->SetEnableMark(true);
            map_->SetEventWindow(this, WM_USER_MAPEVENT);
        } catch (const EOleError&) {
            ShowInformation(ProAtlasNotShownMessage);
            endExitHook();
            return;
        }
        FollowProgram([this] { return PollPosition(); });
    }
    endExitHook();
}

// The program answers for its main window once it has started; one that never does within the
// wait bound is taken as not shown.
bool TProAtlasWView::waitForMainWindow() {
    // hwndMain fails until the program has started. Each retry sleeps 1 ms and processes events,
    // so the dialog keeps responding.
    const QDeadlineTimer bound(WaitBound());
    while (!bound.hasExpired()) {
        try {
            mainWindow_ = map_->hwndMain();
            return true;
        } catch (const EOleError&) {
            QThread::msleep(1);
            QCoreApplication::processEvents();
        }
    }
    ShowInformation(ProAtlasNotShownMessage);
    return false;
}

void TProAtlasWView::showPosition() {
    // Kind 0 moves to the coordinate text when either part is present and otherwise searches the
    // address. Other kinds search first and move only when the search fails.
    if (kind_ == 0) {
        if (!latitudeText_.isEmpty() || !longitudeText_.isEmpty()) {
            map_->MoveTo(latitudeText_, longitudeText_);
            chooseLayer();
        } else if (!address_.isEmpty()) {
            map_->AddressSearch(address_);
        }
        return;
    }
    const bool found = !address_.isEmpty() && map_->AddressSearch(address_);
    if (!found && (!latitudeText_.isEmpty() || !longitudeText_.isEmpty())) {
        map_->MoveTo(latitudeText_, longitudeText_);
        chooseLayer();
    }
}

// ProAtlas W takes the most detailed layer it has, tried from the top; the later products
// have their street layer at a fixed place.
void TProAtlasWView::chooseLayer() {
    if (product_ != 1) {
        map_->ChangeLayer(map_->LayerName(LaterProductsLayer));
        return;
    }
    // The count is capped by MaxLayers; for example, 8 layers are tried from 7 down to 0 until
    // ChangeLayer succeeds.
    const std::int32_t count = std::min(map_->NumLayer(), MaxLayers);
    for (std::int32_t index = count - 1; index >= 0; --index) {
        if (map_->ChangeLayer(map_->LayerName(index)))
            return;
    }
}

bool TProAtlasWView::PollPosition() {
    // A null main window ends following. Mark-based products keep following without reading
    // anything, since customEvent keeps their answer.
    if (mainWindow_.isNull())
        return false;
    if (marksPosition(product_))
        return true;
    try {
        // Both values are read before either is stored, so a failure leaves the last polled pair
        // whole.
        const std::int32_t latitude = map_->LatitudeOfMap();
        const std::int32_t longitude = map_->LongitudeOfMap();
        polledLatitude_ = latitude;
        polledLongitude_ = longitude;
        return true;
    } catch (const EOleError&) {
        return false;
    }
}

void TProAtlasWView::customEvent(QEvent* event) {
    // Only map events with an object present are handled here; all others go to the base.
    if (event->type() != WM_USER_MAPEVENT || !map_)
        return THiddenMapView::customEvent(event);
    try {
        const QString latitude = map_->MarkLatitude();
        const QString longitude = map_->MarkLongitude();
        markLatitude_ = latitude;
        markLongitude_ = longitude;
    } catch (const EOleError&) {
        // The program went between the mark and this question: the last mark stays.
    }
}

void TProAtlasWView::beginExitHook() {
    // The library is looked for in programFolder_. The hook counts as active only when begin
    // answers nonzero.
    if (exitHook_.Load(programFolder_, OwnerWindow()) != LibraryResult::Loaded)
        return;
    if (const auto begin = exitHook_.entry<BeginExitMsgHookFunction>(0))
        hookActive_ = begin() != 0;
}

void TProAtlasWView::endExitHook() {
    // std::exchange clears the flag, so the end entry runs once at most per begin, while the
    // library is unloaded on every call.
    if (std::exchange(hookActive_, false)) {
        if (const auto end = exitHook_.entry<EndExitMsgHookFunction>(1))
            end();
    }
    exitHook_.Unload();
}
