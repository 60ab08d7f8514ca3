/*
 * Answers the rules' state reads from one shared StateSource first, and from the client's stores,
 * indexes or tables where the matching member is empty. The choice is made anew on each call, so a
 * replaced source takes effect at once. Table errors caught here become an empty optional, which
 * leaves the neutral answer to the calling rule. ViewOf, the toast, the effect sound and the lobby
 * music name do not go through the source.
 */
#include "rules/RuleSupport.h"

// Where the rules read the client's state: the account's stores, the
// derived indexes and the kingdom table, unless a test puts its own source
// in place.

#include "framework/BGMController.h"
#include "framework/ResourceLoader.h"
#include "framework/UpperServices.h"
#include "rules/CardRules.h"
#include "state/CardRecords.h"
#include "state/StorageShop.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/events/QuestData.h"
#include "state/records/shop/ShopItemPackData.h"
#include "state/records/story/StoryRecords.h"
#include "tables/content/KingdomTables.h"
#include "tables/core/TableErrors.h"
#include "tables/indexes/SettingsIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace krov::rules {

namespace {
// A function-local static is built on first use, so it is ready even for a call made during static
// initialization. It starts with all members empty, which means the client's own state.
StateSource& Source() {
    static StateSource source;
    return source;
}
}  // namespace

// Replaces the whole source and does not merge: members left empty fall back to the client, and a
// default StateSource undoes an earlier replacement.
void SetStateSource(StateSource source) { Source() = std::move(source); }

uint64_t SignedInUserNo() {
    return Source().signedInUserNo ? Source().signedInUserNo() : StorageUser::instance().userNo();
}

// The facts are values taken at the time of the call; they do not follow a later change of level,
// tier or points.
std::optional<SignedInUserFacts> SignedInUser() {
    if (Source().signedInUser) return Source().signedInUser();
    const auto user = StorageUser::instance().userData();
    if (!user) return std::nullopt;
    return SignedInUserFacts{user->level(), user->tier(), user->ladderPoint()};
}

uint64_t HeldWealth(WealthType wealthType) {
    return Source().heldWealth ? Source().heldWealth(wealthType) : StorageUser::instance().GetUserWealthQuantity(wealthType);
}

std::shared_ptr<const ShopItemPackData> ShopPurchase(int shopItemPackTableNo, bool isEventItem) {
    if (Source().shopPurchase) return Source().shopPurchase(shopItemPackTableNo, isEventItem);
    const auto& shop = StorageShop::instance();
    return isEventItem ? shop.GetEventShopItemPackData(shopItemPackTableNo) : shop.GetShopItemPackData(shopItemPackTableNo);
}

// Only a load failure is caught; other exceptions reach the caller. GetWealthLimitValue turns the
// empty answer into 0.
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
        // Row 1 holds the top level; a missing row and a table that fails to load are answered
        // alike.
        return TableKingdom::GetKingdomMaxLV(1);
    } catch (const TableKeyError&) {
    } catch (const TableLoadError&) {
        // Without row 1 of the kingdom table (logged by the table) there is no top level.
    }
    return std::nullopt;
}

std::shared_ptr<const SubStoryData> SubStory(int subStoryTableNo) {
    return Source().subStory ? Source().subStory(subStoryTableNo) : StorageUser::instance().GetSubStoryData(subStoryTableNo);
}

std::shared_ptr<const QuestData> Quest(int questTableNo) {
    return Source().quest ? Source().quest(questTableNo) : StorageUser::instance().GetQuestData(questTableNo);
}

// The vector is the caller's own and may be sorted or filtered freely, but its cards are shared
// with the store, so changing a card changes the user's record.
std::vector<std::shared_ptr<CardData>> OwnedCards() {
    if (Source().ownedCards) return Source().ownedCards();
    std::vector<std::shared_ptr<CardData>> cards;
    for (const auto& [cardNo, card] : StorageUser::instance().GetAllCardListEnumerator()) cards.push_back(card);
    return cards;
}

// A null card gives no view, so a failed card lookup can be passed straight in.
std::optional<CardView> ViewOf(const CardData* cardData) {
    if (!cardData) return std::nullopt;
    return CardView{cardData->cardTableData(), cardData->level(), cardData->maxLevel(), cardData->quantity()};
}

void ShowToast(const std::string& message, float time, float delay) { UpperServices::ShowToast(message, time, delay); }

void PlayEffectSound(const std::string& soundPath, const std::string& soundName, float delay) {
    ResourceLoader::PlayEffectSound(soundPath, soundName, false, 1.0f, delay, 0, 1.0f);
}

std::string LobbyMusicName() { return std::string(BGMController::LOBBY); }

}  // namespace krov::rules
