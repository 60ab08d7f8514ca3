/*
 * Keeps a battle deck's card order and a user's mana and wave data. _cardOrderList holds indexes
 * into the slot list, so shuffling and playing move numbers and leave the slots where they are.
 * What a hand position shows must therefore be read through GetCardBySlotInOrderDeck.
 */
#include "state/InGameUserData.h"

#include "framework/SaturatingTruncate.h"
#include "state/records/battlefield/SubtractiveRandom.h"

namespace krov {

void InGameDeckData::AddCard(uint64_t cardNo, std::shared_ptr<CardData> card) {
    // The index takes its copy before the move; the other way round it would store an empty
    // pointer.
    _cardsByNo.Add(cardNo, card);
    _cardDataList.push_back(std::move(card));
}

std::shared_ptr<CardData> InGameDeckData::GetCard(uint64_t cardNo) const {
    const auto* card = _cardsByNo.Find(cardNo);
    return card ? *card : nullptr;
}

void InGameDeckData::ShuffleCard(uint64_t seedId) {
    SubtractiveRandom random(static_cast<int32_t>(static_cast<uint32_t>(seedId)));
    const int count = static_cast<int>(_cardOrderList.size());
    for (int i = 0; i < count; ++i) {
        const int j = random.Next(count);
        std::swap(_cardOrderList[i], _cardOrderList[j]);
    }
}

void InGameDeckData::UseCard(int handOrder) {
    if (handOrder < 0 || handOrder >= static_cast<int>(_cardOrderList.size())) return;
    // A deck without a next card keeps its order; the use still counts.
    if (_cardOrderList.size() > static_cast<size_t>(handCardCount)) {
        // With order 0 1 2 3 4 5 and handOrder 1, slot 1 is appended, position 1 takes slot 4, and
        // erasing position 4 leaves 0 4 2 3 5 1.
        _cardOrderList.push_back(_cardOrderList[handOrder]);
        _cardOrderList[handOrder] = _cardOrderList[handCardCount];
        _cardOrderList.erase(_cardOrderList.begin() + handCardCount);
    }
    _deckChanged = true;
    _curHandOrder = handOrder;
}

std::shared_ptr<CardSlotData> InGameDeckData::GetCardBySlotInOrderDeck(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(_cardOrderList.size())) return nullptr;
    const int index = _cardOrderList[slot];
    // SetCardOrderList accepts any numbers, so an index may lie outside the slots.
    if (index < 0 || index >= static_cast<int>(_cardSlotDataListInDeck.size())) return nullptr;
    return _cardSlotDataListInDeck[index];
}

void InGameDeckData::ResetCardOrderList() {
    _cardOrderList.clear();
    for (int i = 0; i < static_cast<int>(_cardSlotDataListInDeck.size()); ++i) _cardOrderList.push_back(i);
}

void InGameUserData::SetWaveSpawnData(const std::vector<Protocol::WaveInfo>& waveInfos) {
    if (waveInfos.empty()) return;
    // Built aside and moved in whole, so a new call replaces the earlier waves.
    WaveSpawnCardNoList waves;
    for (const auto& wave : waveInfos) {
        auto& cardNos = waves[wave.WaveNo];
        cardNos.insert(cardNos.end(), wave.CardNos.begin(), wave.CardNos.end());
    }
    _waveSpawnCardNoListDictionary = std::move(waves);
}

int InGameUserData::wholeMana() const { return SaturatingTruncate(_mana); }

}  // namespace krov
