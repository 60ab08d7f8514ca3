/*
 * Runs the ranking hub, which shows the player's ranks and passes taps on to the ranking popups.
 * Initialization builds the map of entries, binds their handlers and shows a placeholder rank.
 * OpenView then asks the server for a summary, and only the reply opens the view and replaces the
 * placeholders through ShowRanks, which walks the same map. The league and hall of fame entries
 * answer with a toast instead of a popup.
 */
#include "social/rankings/RankingView.h"

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BackButton.h"
#include "framework/PopupBase.h"
#include "framework/TREE.h"
#include "kingdom/views/KingdomRankingInfoListPopup.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/GameReplyEntries.h"
#include "net/http/GameRequestSender.h"
#include "rules/Feedback.h"
#include "social/rankings/PlayerRankingPopup.h"
#include "tables/core/TableUIString.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

namespace {

constexpr int kComingSoonText = 16;
constexpr int kNoRankText = 1048;

void ComingSoonToast() {
    KROVUtil::OnToastMessageAndEffectSound(TableUIString::GetUIString(kComingSoonText), "Sound/Se/", "failure_sound");
}

}  // namespace

// A child that is absent leaves its pointer null, and the setters then do nothing, so an
// incomplete entry needs no check by the callers.
RankingView::RankItem::RankItem(engine::GameObject* entry) {
    const auto parts = TREE::GetChildList<engine::GameObject>(entry);
    if (const auto rank = parts.find(static_cast<int>(RankParts::kRank)); rank != parts.end())
        _rank = rank->second->GetComponent<engine::UILabel>();
    if (const auto button = parts.find(static_cast<int>(RankParts::kButton)); button != parts.end())
        _button = button->second->GetComponent<engine::UIButton>();
}

void RankingView::RankItem::SetButtonEvent(std::function<void()> callback) const {
    if (_button) _button->onClick.Add(std::move(callback));
}

void RankingView::RankItem::SetRank(const std::string& text) const {
    if (_rank) _rank->SetText(text);
}

void RankingView::OnInitialize() {
    using Handler = void (RankingView::*)();
    const std::map<RankingType, Handler> handlers = {
        {RankingType::kNormal, &RankingView::OpenNormalRanking},   {RankingType::kLeague, &RankingView::OpenLeagueRanking},
        {RankingType::kWinGame, &RankingView::OpenWinGame},        {RankingType::kKingdom, &RankingView::OpenKingdomRanking},
        {RankingType::kWorldTour, &RankingView::OpenWorldTourRanking}};
    engine::Ref<RankingView> self(this);
    // Wraps a handler so that a tap arriving after the view is destroyed does nothing.
    const auto bound = [self](Handler handler) {
        return [self, handler] {
            if (self) (self.get()->*handler)();
        };
    };
    for (const auto& [type, handler] : handlers) {
        // The cast relies on RankingType and Parts sharing their numbers, for example 4 for the
        // kingdom in both. A new ranking needs the same number in both enums, and 6 is already
        // taken by the hall of fame.
        const RankItem& item = _rankItemList.emplace(type, RankItem(GetPart<engine::GameObject>(static_cast<Parts>(type)))).first->second;
        item.SetButtonEvent(bound(handler));
        item.SetRank(kUnknownRank);
    }
    // Kept out of the map because it has no rank in the reply: ShowRanks looks up a reply key for
    // each map entry.
    _hallOfFameItem.emplace(GetPart<engine::GameObject>(Parts::kHallOfFame));
    _hallOfFameItem->SetButtonEvent(bound(&RankingView::OpenHallOfFame));
    if (engine::GameObject* back = GetPart<engine::GameObject>(Parts::kBackButton))
        if (auto* button = back->GetComponentInChildren<engine::UIButton>(true)) button->onClick.Add(bound(&RankingView::BackButtonClick));
    SetBackButtonCloseViewAction(bound(&RankingView::BackButtonClick));
}

void RankingView::OpenNormalRanking() { MiniRankingInfoListPopup::OpenRanking(UIPopupNo::kNormalBattleRanking); }

void RankingView::OpenLeagueRanking() { ComingSoonToast(); }

void RankingView::OpenWinGame() { MiniRankingInfoListPopup::OpenRanking(UIPopupNo::kWinGameBattleRanking); }

void RankingView::OpenKingdomRanking() {
    // The popup asks for the rankings and opens with them.
    if (auto* kingdoms = dynamic_cast<KingdomRankingInfoListPopup*>(PopupBase::FindPopup(UIPopupNo::kKingdomRankingInfoListPopup)))
        kingdoms->OpenViewWithSetData(nullptr);
}

void RankingView::OpenWorldTourRanking() { MiniRankingInfoListPopup::OpenRanking(UIPopupNo::kWorldTourRanking); }

void RankingView::OpenHallOfFame() { ComingSoonToast(); }

// The pointer leads into the map, so it lives no longer than the view. It is null for a type
// without an entry, such as kCount, and before initialization.
const RankingView::RankItem* RankingView::rankItem(RankingType type) const {
    const auto found = _rankItemList.find(type);
    return found == _rankItemList.end() ? nullptr : &found->second;
}

void RankingView::OpenView() {
    GameInfoNetManager& net = GameInfoNetManager::instance();
    // Without an installed sender the view does not open at all, since opening happens in the
    // reply.
    if (!GameRequestSender::Installed()) return;
    engine::Ref<RankingView> self(this);
    GameRequestSender::Call(net.GetBaseRequest("ranking/summary"), [self](const HTTPResponse& reply) {
        if (!self) return;
        // The base version is named on purpose: a plain OpenView call would reach this override
        // again and send another request.
        self->ContentsUIBase::OpenView();
        self->ShowRanks(reply);
    });
}

void RankingView::ShowRanks(const HTTPResponse& reply) {
    for (const auto& [type, item] : _rankItemList) {
        // at() throws for a type without a key, so a ranking added to the handlers in OnInitialize
        // needs a key in _decodeKeyList as well.
        const char* key = _decodeKeyList.at(type);
        const int rank = GameReplyEntries::Has(reply, key) ? reply.DecodeInt(key) : 0;
        // A missing field counts as 0, and anything below 1 shows the no-rank text: 12 is shown as
        // "12", while 0 and -1 are not shown as numbers.
        item.SetRank(rank >= 1 ? std::to_string(rank) : TableUIString::GetUIString(kNoRankText));
    }
}

void RankingView::CommingSoon() { ComingSoonToast(); }

void RankingView::BackButtonClick() {
    // Closing comes first; in the reverse order the main view would be closed along with the
    // others.
    BackButton::CloseAllOpenView();
    if (ContentsUIBase* home = ContentsUIBase::GetView(UIViewNo::kContentsMainView)) home->OpenView();
}

}  // namespace krov
