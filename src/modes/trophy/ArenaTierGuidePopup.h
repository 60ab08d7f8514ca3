#pragma once

#include "engine/Object.h"
#include "framework/PopupBase.h"

namespace engine {
class UILabel;
class UIScrollView;
class UITexture;
}  // namespace engine

namespace krov {

class TableWinCardLevelData;

// One arena level of the tier guide: its tier's picture and name, and the
// experience that reaches it.
class ArenaTierGuideInfoItem : public engine::Component {
public:
    enum class Parts : int { kIcon = 1, kName = 2, kScore = 3 };
    static constexpr const char* ADDED_SCORE_STRING = " ~";

    void Initialize();
    void SetData(const TableWinCardLevelData* row);

private:
    engine::Ref<engine::UITexture> _tierIcon;
    engine::Ref<engine::UILabel> _tierName;
    engine::Ref<engine::UILabel> _needScore;
    bool _isInitialize = false;
};

// The arena levels floor by floor, from the crown down to the rookies; the
// rows are made once, at the first opening.
class ArenaTierGuidePopup : public PopupBase {
public:
    enum class Parts : int { kScrollPanel = 1 };
    enum class ArenaTierParts : int { kGrid = 1 };
    static constexpr const char* ARENA_TIER_GUIDE_INFO_ITEM_PATH = "UIPrefab/ArenaTierGuideInfoItem";

    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;

protected:
    void OnInitialize() override;

private:
    void ReturnToStart();

    engine::Ref<engine::UIScrollView> _mainPanel;
    bool _isInitialized = false;
};

}  // namespace krov
