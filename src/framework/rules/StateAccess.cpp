#include "framework/rules/RuleSupport.h"

// The signed-in account's store is being brought in;
// until they are, the client's own source knows no signed-in account, no
// holdings, no cards, no purchases and no story or quest progress.

#include "framework/BGMController.h"
#include "framework/rules/CardRules.h"
#include "state/CardRecords.h"
#include "tables/content/KingdomTables.h"
#include "tables/core/TableErrors.h"
#include "tables/indexes/SettingsIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "framework/ResourceLoader.h"
#include "widgets/ToastMessage.h"

namespace krov::rules {

namespace {
StateSource& Source() {
    static StateSource source;
    return source;
}
}  // namespace

void SetStateSource(StateSource source) { Source() = std::move(source); }

uint64_t SignedInUserNo() { return Source().signedInUserNo ? Source().signedInUserNo() : 0; }

std::optional<SignedInUserFacts> SignedInUser() {
    return Source().signedInUser ? Source().signedInUser() : std::nullopt;
}

uint64_t HeldWealth(WealthType wealthType) { return Source().heldWealth ? Source().heldWealth(wealthType) : 0; }

std::shared_ptr<const ShopItemPackData> ShopPurchase(int shopItemPackTableNo, bool isEventItem) {
    return Source().shopPurchase ? Source().shopPurchase(shopItemPackTableNo, isEventItem) : nullptr;
}

std::optional<uint64_t> WealthLimit(WealthType wealthType) {
    if (Source().wealthLimit) return Source().wealthLimit(wealthType);
    try {
        const auto index = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::WealthLimitData>(
            TableCustomDataManager::kWealthLimitData);
        if (index) return index->GetWealthLimitValue(wealthType);
    } catch (const TableLoadError&) {
        // The limit sheet could not be loaded (it has logged why).
    }
    return std::nullopt;
}

std::optional<int> KingdomMaxLevel() {
    if (Source().kingdomMaxLevel) return Source().kingdomMaxLevel();
    try {
        return TableKingdom::GetKingdomMaxLV(1);
    } catch (const TableKeyError&) {
    } catch (const TableLoadError&) {
        // Without row 1 of the kingdom table (logged by the table) there is no top level.
    }
    return std::nullopt;
}

std::shared_ptr<const SubStoryData> SubStory(int subStoryTableNo) {
    return Source().subStory ? Source().subStory(subStoryTableNo) : nullptr;
}

std::shared_ptr<const QuestData> Quest(int questTableNo) {
    return Source().quest ? Source().quest(questTableNo) : nullptr;
}

std::vector<std::shared_ptr<CardData>> OwnedCards() {
    return Source().ownedCards ? Source().ownedCards() : std::vector<std::shared_ptr<CardData>>{};
}

std::optional<CardView> ViewOf(const CardData* cardData) {
    if (!cardData) return std::nullopt;
    return CardView{cardData->cardTableData(), cardData->level(), cardData->maxLevel(), cardData->quantity()};
}

void ShowToast(const std::string& message, float time, float delay) { ToastMessage::SetMessage(message, time, delay); }

void PlayEffectSound(const std::string& soundPath, const std::string& soundName, float delay) {
    ResourceLoader::PlayEffectSound(soundPath, soundName, false, 1.0f, delay, 0, 1.0f);
}

std::string LobbyMusicName() { return std::string(BGMController::LOBBY); }

}  // namespace krov::rules
