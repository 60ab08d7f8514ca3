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

const char* SummaryKey(RankingView::RankingType type) {
    switch (type) {
        case RankingView::RankingType::kNormal: return "normalRanking";
        case RankingView::RankingType::kLeague: return "leagueRanking";
        case RankingView::RankingType::kWinGame: return "plunderRanking";
        case RankingView::RankingType::kKingdom: return "kingdomRanking";
        default: return "storyRanking";
    }
}

}  // namespace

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
    const std::map<RankingType, std::function<void()>> handlers = {
        {RankingType::kNormal, [] { MiniRankingInfoListPopup::OpenRanking(UIPopupNo::kNormalBattleRanking); }},
        {RankingType::kLeague, &RankingView::CommingSoon},
        {RankingType::kWinGame, [] { MiniRankingInfoListPopup::OpenRanking(UIPopupNo::kWinGameBattleRanking); }},
        {RankingType::kKingdom, [] {
             // The popup asks for the rankings and opens with them.
             if (auto* kingdoms = dynamic_cast<KingdomRankingInfoListPopup*>(
                     PopupBase::FindPopup(UIPopupNo::kKingdomRankingInfoListPopup)))
                 kingdoms->OpenViewWithSetData(nullptr);
         }},
        {RankingType::kWorldTour, [] { MiniRankingInfoListPopup::OpenRanking(UIPopupNo::kWorldTourRanking); }},
    };
    for (const auto& [type, handler] : handlers) {
        const RankItem& item = _rankItemList.emplace(type, RankItem(GetPart<engine::GameObject>(static_cast<Parts>(type)))).first->second;
        item.SetButtonEvent(handler);
        item.SetRank(kUnknownRank);
    }
    RankItem(GetPart<engine::GameObject>(Parts::kHallOfFame)).SetButtonEvent(&RankingView::CommingSoon);
    if (engine::GameObject* back = GetPart<engine::GameObject>(Parts::kBackButton))
        if (auto* button = back->GetComponentInChildren<engine::UIButton>(true)) {
            engine::Ref<RankingView> self(this);
            button->onClick.Add([self] {
                if (self) self->BackButtonClick();
            });
        }
}

const RankingView::RankItem* RankingView::rankItem(RankingType type) const {
    const auto found = _rankItemList.find(type);
    return found == _rankItemList.end() ? nullptr : &found->second;
}

void RankingView::OpenView() {
    GameInfoNetManager& net = GameInfoNetManager::instance();
    if (!GameRequestSender::Installed()) return;
    engine::Ref<RankingView> self(this);
    GameRequestSender::Call(net.GetBaseRequest("ranking/summary"), [self](const HTTPResponse& reply) {
        if (!self) return;
        self->ContentsUIBase::OpenView();
        self->ShowRanks(reply);
    });
}

void RankingView::ShowRanks(const HTTPResponse& reply) {
    for (const auto& [type, item] : _rankItemList) {
        const char* key = SummaryKey(type);
        const int rank = GameReplyEntries::Has(reply, key) ? reply.DecodeInt(key) : 0;
        item.SetRank(rank >= 1 ? std::to_string(rank) : TableUIString::GetUIString(kNoRankText));
    }
}

void RankingView::CommingSoon() {
    KROVUtil::OnToastMessageAndEffectSound(TableUIString::GetUIString(kComingSoonText), "Sound/Se/", "failure_sound");
}

void RankingView::BackButtonClick() {
    BackButton::CloseAllOpenView();
    if (ContentsUIBase* home = ContentsUIBase::GetView(UIViewNo::kContentsMainView)) home->OpenView();
}

}  // namespace krov
