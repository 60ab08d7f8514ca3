/*
 * Builds the card lists and counts of the deck view, formats the average cost and passes deck
 * requests on to the game server clients. Build starts from empty lists and works in a fixed
 * order: the selected deck, then the owned cards, then costumes and uncollected cards, which both
 * rely on the set of owned base cards gathered before them. The average cost comes last, from the
 * finished deck list. Calling Build again replaces the earlier result.
 */
#include "cards/deck/DeckCardLists.h"

#include <cmath>
#include <cstdlib>
#include <set>

#include "framework/enums/CardEnums.h"
#include "lobby/TrainingBattle.h"
#include "net/http/CardRequests.h"
#include "net/http/SpecialRequests.h"
#include "state/CardRecords.h"
#include "state/DeckRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "tables/battle/CardSpecialTables.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/LadderTables.h"

namespace krov {
namespace {

// Wraps a bare table number in a CardData, so that cards the user lacks can stand in the same kind
// of list as owned ones.
std::shared_ptr<CardData> NotOwned(int tableNo) { return std::make_shared<CardData>(0, tableNo, 1, 0, 0, 0, 0, 0); }

// Holds no state of its own; the callbacks are moved on to the client that sends the request.
class GameServerDeckRequests final : public DeckRequests {
public:
    void SetCardInDeck(int deckIdx, int cardIdx, uint64_t cardNo, SetCardReply reply, NoReply noReply) override {
        CardRequests::instance().RequestSetCardInDeck(deckIdx, cardIdx, cardNo, std::move(reply), std::move(noReply));
    }
    void SelectDeck(int deckIdx, SelectDeckReply reply) override {
        CardRequests::instance().RequestSelectdeck(deckIdx, std::move(reply));
    }
    void CardLevelUp(uint64_t cardNo, CardLevelUpReply reply, NoReply noReply) override {
        CardRequests::instance().RequestCardLevelUp(cardNo, std::move(reply), std::move(noReply));
    }
    void CardReward(uint64_t cardNo, DoneReply reply) override {
        CardRequests::instance().RequestCardReward(cardNo, std::move(reply));
    }
    void UseUserSpecial(uint64_t cardNo, int cardTableNo, DoneReply reply, NoReply noReply) override {
        SpecialRequests::instance().RequestUseUserSpecial(cardNo, cardTableNo, std::move(reply), std::move(noReply));
    }
    void TrainingQuestStep(DoneReply reply) override { TrainingBattle::SendQuestStep(std::move(reply)); }
};

}  // namespace

// Rounding to whole tenths before splitting lets a carry reach the whole part: 3.96 becomes 40
// tenths and reads "4.0". 0.5 reads ".5" and 0 reads ".0".
std::string ManaAverageText(float average) {
    // Halves round away from zero: 9 over 4 reads 2.3, as every deck screen shows it.
    const long tenths = std::lround(static_cast<double>(average) * 10.0);
    const long whole = tenths / 10;
    return (whole == 0 ? std::string() : std::to_string(whole)) + "." + std::to_string(std::labs(tenths % 10));
}

std::shared_ptr<DeckRequests> DeckRequests::GameServer() { return std::make_shared<GameServerDeckRequests>(); }

void DeckCardLists::Build() {
    for (auto* list : {&_deckCardDataList, &_ownedCardDataList, &_costumeOnlyCardDataList, &_prearrangedCardDataList,
                       &_findableCardDataList})
        list->clear();
    _deckSlotIndexList.clear();
    _maxCardCount = 0;
    _currentCollectCardCount = 0;
    auto& user = StorageUser::instance();
    const auto userData = user.userData();
    const auto privateData = userData ? userData->privateUserData() : nullptr;
    // Without private user data the first deck is taken.
    _currentDeckIndex = privateData ? privateData->selectedDeckNo() : 1;
    const auto deck = user.GetDeckData(_currentDeckIndex);

    // A slot whose card the user does not hold is left out, and the cards after it keep their own slots,
    // so that a placement replaces the slot it was dropped on. It still counts towards the average cost.
    const size_t deckEntries = deck ? deck->cardUnitNoList().size() : 0;
    if (deck) {
        const auto& cardNos = deck->cardUnitNoList();
        for (size_t slot = 0; slot < cardNos.size(); ++slot)
            if (auto card = user.GetCardData(cardNos[slot])) {
                // Both lists grow together, so equal positions belong to the same card. If the
                // second of three cards is not held, the deck list has two entries and the slot
                // list reads 1, 3.
                _deckCardDataList.push_back(card);
                _deckSlotIndexList.push_back(static_cast<int>(slot) + 1);
            }
    }

    std::set<int> ownedOrigins;
    for (const auto& [cardNo, card] : user.GetAllCardListEnumerator()) {
        if (!card) continue;
        // Collected by base card number, so a card counts as owned under its base number whatever
        // costume it shows.
        ownedOrigins.insert(card->originTableNo());
        ++_currentCollectCardCount;
        // Without a deck, all the owned cards go here.
        if (!deck || !deck->IsContainUnitNo(cardNo)) _ownedCardDataList.push_back(card);
    }

    for (const auto& [specialTableNo, specials] : user.GetAllSpecialCardListEnumerator()) {
        const auto* row = TableCardSpecial::GetData(specialTableNo);
        if (!row || ownedOrigins.count(row->baseCardIndex())) continue;
        // One entry per costume, so a missing base card with two costumes appears twice.
        for (const auto& special : specials)
            if (special) _costumeOnlyCardDataList.push_back(NotOwned(special->cardTableNo()));
    }

    for (const auto& [no, tier] : TableLadderTier::GetSheet()) {
        for (int tableNo : tier->appearUnitList()) {
            if (tableNo == 0) continue;
            // An owned card counts towards the total before its public type is looked at, so a
            // closed card the user already holds is still included.
            if (ownedOrigins.count(tableNo)) {
                ++_maxCardCount;
                continue;
            }
            const auto* card = TableCard::GetData(tableNo);
            if (!card) continue;
            const CardPublicType type = card->cardPublicType();
            if (type == CardPublicType::NONE || type == CardPublicType::Close) continue;
            ++_maxCardCount;
            if (type == CardPublicType::Prearranged) _prearrangedCardDataList.push_back(NotOwned(tableNo));
            if (type == CardPublicType::Open) _findableCardDataList.push_back(NotOwned(tableNo));
        }
    }

    int manaSum = 0;
    for (const auto& card : _deckCardDataList)
        if (const auto* row = card->cardTableData()) manaSum += row->summonCost();
    // Divides by the deck's entries, not by the cards found: costs 3, 2 and 4 in a deck of four
    // entries give 9 / 4 = 2.25. The check for zero avoids dividing by it.
    _currentDeckManaAverage = deckEntries == 0 ? 0.f : static_cast<float>(manaSum) / static_cast<float>(deckEntries);
}

}  // namespace krov
