#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/Routine.h"
#include "framework/PopupBase.h"

namespace engine {
class UILabel;
class UIProgressBar;
class UITweener;
}  // namespace engine

namespace krov {

class CardData;
class CardInfoSingleStatItem;
class InGameCard;

// Celebrates a level-up the server confirmed: the card as it was, its stat
// lines with the new level's gains, the spent copies draining from a gauge,
// then the new level with its animation.
class CardLevelUpPopup : public PopupBase {
public:
    enum class Parts : int { kCardExpGauge = 1, kCardLevel = 2, kUnitName = 3, kStatInfo = 4 };
    enum class CardExpGaugeParts : int { kLabel = 1, kSlider = 2 };

    void SetData(std::shared_ptr<CardData> prevCardData, std::shared_ptr<CardData> currentCardData);
    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void ClosePopup() override;
    void ReadFields(const engine::Fields& fields) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

    InGameCard* levelUpEffectCard() const { return _levelUpEffectCard.get(); }

protected:
    void OnInitialize() override;

private:
    void SetUI();
    engine::Routine LevelUpEffect(int copies);

    engine::Ref<engine::UILabel> _cardLevel;
    engine::Ref<engine::UITweener> _cardLevelTween;
    engine::Ref<engine::UILabel> _unitName;
    engine::Ref<engine::UILabel> _cardExpGaugeLabel;
    engine::Ref<engine::UIProgressBar> _cardExpGaugeSlider;
    std::map<int, engine::Ref<CardInfoSingleStatItem>> _statInfoDic;
    engine::Ref<engine::GameObject> _levelUpEffectCardParent;
    engine::Ref<InGameCard> _levelUpEffectCard;
    std::vector<int> _cardExpTableData;
    std::shared_ptr<CardData> _prevCardData;
    std::shared_ptr<CardData> _currentCardData;
};

}  // namespace krov
