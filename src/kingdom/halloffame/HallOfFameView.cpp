/*
 * Resolves the page's widgets at start and shows the page only once the server has answered: this
 * class's OpenView merely sends the summary request, and the reply handler calls the base class's
 * OpenView. The reply's content is not read. Button and reply callbacks hold an engine::Ref to the
 * view and test it before use.
 */
#include "kingdom/halloffame/HallOfFameView.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Widgets.h"
#include "framework/BackButton.h"
#include "framework/Debug.h"
#include "framework/PopupBase.h"
#include "kingdom/halloffame/KingdomHallOfFamePopups.h"
#include "kingdom/views/KingdomViewParts.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/GameRequestSender.h"
#include "widgets/KingdomMarkItem.h"
#include "wire/http/HTTPRequest.h"

namespace krov {

using namespace kingdom_view;

void HallOfFameView::OnInitialize() {
    engine::Ref<HallOfFameView> self(this);
    _leagueHallOfFameButton = ButtonOf(GetPart<engine::GameObject>(Parts::kLeagueHallOfFameButton));
    _kingdomHallOfFameButton = ButtonOf(GetPart<engine::GameObject>(Parts::kKingdomHallOfFameButton));
    Bind(_kingdomHallOfFameButton.get(), [self] {
        if (self) self->OpenKingdomHallOfFame();
    });
    // One handler serves both the page's own button and the registered back action, so both leave
    // the page the same way.
    auto back = [self] {
        if (self) self->BackButtonClick();
    };
    Bind(ButtonOf(GetPart<engine::GameObject>(Parts::kBackButton)), back);
    SetBackButtonCloseViewAction(back);

    _normalRate = GetPart<engine::UILabel>(Parts::kNormalRate);
    _normalLP = GetPart<engine::UILabel>(Parts::kNormalLP);
    _gatheredCards = GetPart<engine::UILabel>(Parts::kGatheredCards);
    const Parts leagueCounts[] = {Parts::kLeagueGoldCount, Parts::kLeagueSilverCount, Parts::kLeagueBronzeCount};
    const Parts kingdomCounts[] = {Parts::kKingdomGoldCount, Parts::kKingdomSilverCount, Parts::kKingdomBronzeCount};
    // Both part arrays run gold, silver, bronze, so index 0 is gold in either set of counts.
    for (int i = 0; i < 3; ++i) {
        _leagueMedalCounts[i] = GetPart<engine::UILabel>(leagueCounts[i]);
        _kingdomMedalCounts[i] = GetPart<engine::UILabel>(kingdomCounts[i]);
    }
    _unitCamera = GetPart<engine::Camera>(Parts::kUnitCamera);
    _normalUnitParent = GetPart<engine::GameObject>(Parts::kNormalUnitParent);
    _winCardUnitParent = GetPart<engine::GameObject>(Parts::kWinCardUnitParent);
    _leagueUnitParent = GetPart<engine::GameObject>(Parts::kLeagueUnitParent);
    if (auto* mark = GetPart<engine::GameObject>(Parts::kKingdomMark))
        _kingdomMark = mark->GetComponentInChildren<KingdomMarkItem>(true);
}

void HallOfFameView::OpenView() { RequestHallOfFameInfo(); }

void HallOfFameView::RequestHallOfFameInfo() {
    auto& net = GameInfoNetManager::instance();
    // Without an installed sender there is no reply, and so the page is not shown.
    if (!GameRequestSender::Installed()) return Debug::LogError("[HallOfFameView] RequestHallOfFameInfo, no game handler");
    engine::Ref<HallOfFameView> self(this);
    GameRequestSender::Call(net.GetBaseRequest("rank/top/summary"), [self](const HTTPResponse& reply) {
        if (self) self->ResponseHallOfFameInfo(reply);
    });
}

void HallOfFameView::ResponseHallOfFameInfo(const HTTPResponse&) {
    Debug::LogWarning("Open ResponseHallOfFameInfo : ");
    // The call must name the base class: a plain OpenView() would run the override here and send
    // the request again on each reply.
    ContentsUIBase::OpenView();
}

void HallOfFameView::OpenKingdomHallOfFame() {
    if (auto* popup = dynamic_cast<KingdomHallOfFameListPopup*>(PopupBase::FindPopup(UIPopupNo::kKingdomHallOfFamePopup)))
        popup->OpenPopupWithSetData();
}

void HallOfFameView::BackButtonClick() {
    // Closing comes first, so that the hub opened next is not among the views it closes.
    BackButton::CloseAllOpenView();
    OpenRegisteredView(UIViewNo::kRankingHub);
}

}  // namespace krov
