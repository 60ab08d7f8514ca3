/*
 * Holds the state of a popup that pages through the waves of one recorded deck. The wave number,
 * deck and wave map are set together by SetData and kept, so that paging needs no new data from
 * the caller.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "framework/PopupBase.h"

namespace engine {
class UIButton;
class UIGrid;
class UILabel;
class UIScrollView;
class UISprite;
}  // namespace engine

namespace krov {

class DeckInfoItem;
class InGameDeckData;
class RecommendedDeckUnitTypeItem;

// One participant's cards of one wave of a recorded Wave battle: the cards,
// their total summon cost and a count per unit type, with steps to the
// previous and next wave.
class RecordWaveDeckInfoPopup : public PopupBase {
public:
    // GetPart finds the popup's parts by these numbers, so they have to agree with the layout.
    enum class Parts : int {
        kNameParent = 2, kDeckCardParent = 3, kPrevButton = 4, kNextButton = 5, kManaCost = 6, kUnitTypeItemGrid = 7,
        kUnitTypeItemBackground = 8
    };
    // Numbered separately, because these labels are looked up among the children of kNameParent.
    enum class NameDescriptionParts : int { kName = 1, kNameShadow = 2 };
    // Width added for each unit type after the first.
    static constexpr int GRID_INTERVAL_X = 78;
    static constexpr int BACKGROUND_BASE_SIZE = 116;
    using WaveInfoList = std::map<int, std::vector<uint64_t>>;

    // Opens the popup before filling it; SetData alone refills it without opening.
    void OpenPopupWithSetData(int waveNo, std::shared_ptr<InGameDeckData> deckData, WaveInfoList waveInfoList);
    void SetData(int waveNo, std::shared_ptr<InGameDeckData> deckData, WaveInfoList waveInfoList);
    void PrevButtonClick();
    void NextButtonClick();
    void CardSlotSelectEvent();
    void SetAllDeckInfoItemActive(bool isActive);
    void SetAllRecommendedDeckUnitTypeItemListActive(bool isActive);
    // Widens the unit-type background to hold that many types.
    void SetUnitTypeBackgroundSize(int itemCount);

    int currentWaveNo() const { return _currentWaveNo; }
    engine::UILabel* manaCostLabel() const { return _manaCostLabel.get(); }
    engine::UISprite* unitTypeItemBackground() const { return _unitTypeItemBackground.get(); }
    // Null when the layout has no such button, as for nextButton.
    engine::GameObject* prevButton() const;
    engine::GameObject* nextButton() const;
    int ShownCardCount() const;

protected:
    void OnInitialize() override;

private:
    void SetUI();
    DeckInfoItem* GetDeckInfoItem();
    RecommendedDeckUnitTypeItem* GetRecommendedDeckUnitTypeItem();

    // Key into _waveInfoList, counted from 1.
    int _currentWaveNo = 1;
    std::shared_ptr<InGameDeckData> _deckData;
    WaveInfoList _waveInfoList;
    // Both item lists are pools: entries are added but not removed, and an active item is one in
    // use.
    std::vector<engine::Ref<DeckInfoItem>> _deckCardItemList;
    std::vector<engine::Ref<RecommendedDeckUnitTypeItem>> _unitTypeItemList;
    engine::Ref<engine::UILabel> _name, _nameShadow, _manaCostLabel;
    engine::Ref<engine::UIScrollView> _deckScrollView;
    engine::Ref<engine::UIGrid> _deckCardGrid, _unitTypeItemGrid;
    engine::Ref<engine::UIButton> _prevBtn, _nextBtn;
    engine::Ref<engine::UISprite> _unitTypeItemBackground;
};

}  // namespace krov
