/*
 * Shows one card with its trophy change after a match and then moves its rank gauge to the new
 * total. SetData draws the state before the change and stores the card and both deltas.
 * UpdateData, called afterwards, starts the routine that adds the deltas and finds the rank the
 * total falls in. Parts or prefabs that are missing leave their pointers unset, and the drawing
 * steps test for that.
 */
#include "modes/LeagueInfoItem.h"

#include "framework/QVConst.h"
#include "widgets/CardGauges.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/ResourceLoader.h"
#include "framework/YieldUtil.h"
#include "state/CardRecords.h"
#include "tables/battle/CardSideTables.h"
#include "tables/core/TableErrors.h"
#include "widgets/InGameCard.h"

namespace krov {

namespace {
// Adds the plus sign that to_string leaves out: 5 gives "+5", while 0 and -3 stay "0" and "-3".
std::string Signed(int value) { return value > 0 ? "+" + std::to_string(value) : std::to_string(value); }

// A rank the table does not know leaves the gauge as it is rather than
// failing the whole result screen.
const TableCardArenaTrophyData* RankRow(int rank) {
    try {
        return &TableCardArenaTrophy::GetDataByRank(rank);
    } catch (const TableKeyError&) {
        Debug::LogError("[LeagueInfoItem] no card arena trophy row for rank " + std::to_string(rank));
        return nullptr;
    }
}
}  // namespace

void LeagueInfoItem::OnInitialize() {
    SlotItemBase::OnInitialize();
    auto part = [this](Parts p) {
        const auto found = parts().find(static_cast<int>(p));
        return found == parts().end() ? nullptr : found->second;
    };
    _dragObject = part(Parts::kDragObject);
    _summonCardParent = part(Parts::kSummonCardParent);
    if (engine::GameObject* card = ResourceLoader::CreatePrefab(QVConst::SUMMON_CARD_PREFAB, _summonCardParent, false))
        _summonCard = card->GetComponent<InGameCard>();
    _cardRankGaugeParent = part(Parts::kCardRankGaugeParent);
    if (engine::GameObject* gauge = ResourceLoader::CreatePrefab(QVConst::CARD_RANK_GAUGE_PREFAB, _cardRankGaugeParent, false))
        _cardRankGauge = gauge->GetComponent<CardRankGauge>();
    if (engine::GameObject* delta = part(Parts::kDeltaTrophy)) _deltaTrophy = delta->GetComponent<engine::UILabel>();
    if (engine::GameObject* hotTime = part(Parts::kHotTimeBuffAdditionalDeltaTrophy)) {
        _hotTimeBuffAdditionalDeletaTrophy = hotTime->GetComponent<engine::UILabel>();
        // Hidden until SetData brings a bonus of at least 1.
        hotTime->SetActive(false);
    }
}

void LeagueInfoItem::SetData(const std::shared_ptr<CardData>& cardData, int getTrophyDeltaQuantity,
                             int getAdditionalTrophyDeltaQuantity, bool isWin, bool isDragable) {
    Initialize();
    _cardData = cardData;
    _getTrophyDeltaQuantity = getTrophyDeltaQuantity;
    _getAdditionalTrophyDeltaQuantity = getAdditionalTrophyDeltaQuantity;
    if (_summonCard && cardData) _summonCard->SetData(cardData, nullptr, nullptr);
    // The gauge takes the upper end as the first value past the band: a band of 100 to 199 is
    // passed as 100 and 200.
    if (const TableCardArenaTrophyData* band = _cardRankGauge && cardData ? RankRow(cardData->arenaRank()) : nullptr)
        _cardRankGauge->SetData(cardData->arenaTrophy(), band->trophyMin(), band->trophyMax() + 1, cardData->arenaRank(), isWin);
    if (_deltaTrophy) _deltaTrophy->SetText(Signed(getTrophyDeltaQuantity));
    if (_hotTimeBuffAdditionalDeletaTrophy) {
        const bool hasBonus = getAdditionalTrophyDeltaQuantity >= 1;
        _hotTimeBuffAdditionalDeletaTrophy->gameObject().SetActive(hasBonus);
        if (hasBonus) _hotTimeBuffAdditionalDeletaTrophy->SetText("+" + std::to_string(getAdditionalTrophyDeltaQuantity));
    }
    if (_dragObject) _dragObject->SetActive(isDragable);
}

void LeagueInfoItem::UpdateData(int index) {
    // UpdateGauge reads the card without a test, so it must not start before SetData has stored
    // one.
    if (!_cardData) return;
    // Stopped by name first, so a repeated call restarts the movement instead of running two at
    // once.
    StopRoutine("UpdateGauge");
    StartRoutine(UpdateGauge(index), "UpdateGauge");
}

engine::Routine LeagueInfoItem::UpdateGauge(int index) {
    // The deltas are added to the card's count, so the record must not include them yet.
    const int total = _cardData->arenaTrophy() + _getTrophyDeltaQuantity + _getAdditionalTrophyDeltaQuantity;
    int target = _cardData->arenaRank();
    const int maxRank = TableCardArenaTrophy::GetMaxRank();
    const TableCardArenaTrophyData* band = RankRow(target);
    // Climbs one rank at a time while the total lies above the band. With 190 trophies, +15 and +5
    // the total is 210: a band ending at 199 is left, and one ending at 299 stops the climb. A
    // total below the band keeps the rank, and a missing row ends the loop.
    if (target < maxRank)
        while (band && target < maxRank && band->trophyMax() < total) band = RankRow(++target);
    const auto wait = YieldUtil::GetWaitForSeconds(kGaugeWaitTime);
    co_await *wait;
    if (!_cardRankGauge || !band) co_return;
    // The index staggers the items: item 0 starts after the base delay, each later one a step
    // after the one before.
    _cardRankGauge->UpdateDataWithDirection(_getAdditionalTrophyDeltaQuantity > 0, total, band->trophyMin(),
                                            band->trophyMax() + 1, target,
                                            kGaugeStartDelay + kGaugeDelayStep * static_cast<float>(index));
}

}  // namespace krov
