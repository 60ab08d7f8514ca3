#include "modes/LeagueInfoItem.h"

#include "cards/info/CardGauges.h"
#include "engine/ui/Widgets.h"
#include "framework/NumberedRegistry.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/YieldUtil.h"
#include "state/CardRecords.h"
#include "tables/battle/CardSideTables.h"
#include "widgets/InGameCard.h"

namespace krov {

namespace {
// The rank band a card's trophies fall in; the lowest band for none.
struct RankBand {
    int start = 0, end = 0, rank = 0;
};
RankBand BandOf(int trophy) {
    const TableCardArenaTrophyData* row = TableCardArenaTrophy::GetDataByTrophy(trophy);
    return row ? RankBand{row->trophyMin(), row->trophyMax(), row->rank()} : RankBand{};
}
std::string Signed(int value) { return value > 0 ? "+" + std::to_string(value) : std::to_string(value); }
}  // namespace

void LeagueInfoItem::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    if (engine::GameObject* card = ResourceLoader::CreatePrefab(
            SUMMON_CARD_PREFAB, PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kCardParent)), false))
        _inGameCard = card->GetComponent<InGameCard>();
    _trophyDelta = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kTrophyDelta));
    _additionalTrophy = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kAdditionalTrophy));
    if (engine::GameObject* gauge = ResourceLoader::CreatePrefab(
            CARD_RANK_GAUGE_PREFAB, PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kRankGaugeParent)), false))
        _rankGauge = gauge->GetComponent<CardRankGauge>();
    _drag = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kDrag));
}

void LeagueInfoItem::SetData(const std::shared_ptr<CardData>& cardData, int getTrophyDeltaQuantity,
                             int getAdditionalTrophyDeltaQuantity, bool isWin, bool isDragable) {
    Initialize();
    _cardData = cardData;
    _trophyDeltaQuantity = getTrophyDeltaQuantity;
    _additionalTrophyDeltaQuantity = getAdditionalTrophyDeltaQuantity;
    if (_inGameCard && cardData) {
        _inGameCard->SetData(cardData, nullptr, nullptr);
        _inGameCard->SetCostActive(false);
    }
    if (_trophyDelta) _trophyDelta->SetText(Signed(getTrophyDeltaQuantity));
    if (_additionalTrophy) {
        _additionalTrophy->gameObject().SetActive(getAdditionalTrophyDeltaQuantity >= 1);
        _additionalTrophy->SetText("+" + std::to_string(getAdditionalTrophyDeltaQuantity));
    }
    if (_drag) _drag->SetActive(isDragable);
    if (_rankGauge && cardData) {
        const RankBand before = BandOf(cardData->arenaTrophy());
        _rankGauge->SetData(cardData->arenaTrophy(), before.start, before.end, before.rank, isWin);
    }
}

void LeagueInfoItem::UpdateData(int index) {
    if (!_cardData || !_rankGauge) return;
    StopRoutine("UpdateGauge");
    StartRoutine(UpdateGauge(index), "UpdateGauge");
}

engine::Routine LeagueInfoItem::UpdateGauge(int index) {
    const auto wait = YieldUtil::GetWaitForSeconds(kGaugeWaitTime);
    co_await *wait;
    if (!_cardData || !_rankGauge) co_return;
    const int after = _cardData->arenaTrophy() + _trophyDeltaQuantity + _additionalTrophyDeltaQuantity;
    const RankBand band = BandOf(after);
    _rankGauge->UpdateDataWithDirection(_additionalTrophyDeltaQuantity >= 1, after, band.start, band.end, band.rank,
                                        kGaugeStartDelay + kGaugeDelayStep * static_cast<float>(index));
}

}  // namespace krov
