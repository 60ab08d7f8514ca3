#pragma once

#include <map>
#include <memory>
#include <vector>

#include "widgets/ListViewerViews.h"
#include "widgets/RankingWidgets.h"

namespace engine {
class BoxCollider;
class UISprite;
class UITweener;
}  // namespace engine

namespace krov {

class AISelectPortrait;
class PlayerRankingData;

// The gold-rush ranking against one computer opponent, with a page to pick
// another opponent of the gold-rush list, and two characters to tap.
class GoldRushRankingPopup : public PopupListViewerBase {
public:
    enum class Parts : int {
        kWembrot = 1, kHalvendor = 2, kEgg = 3, kAISelectButton = 11, kAIPortrait = 12, kAISelectView = 13, CloseButton = 99
    };
    enum class AISelectPagePart : int { kPageParent = 10, kPageCloseButton = 99 };
    static constexpr int kWembrotShakeCount = 70;
    static constexpr int kEggShakeCount = 31;
    static constexpr int kEggTweenGroup = 97;

    // Asks for the ranking against the opponent; the reply opens the popup
    // with it and closes the opponent page.
    void RequestAnotherAIRankList(int aiTableNo);
    void RequestPlayerRanking(int aiTableNo, std::function<void()> responseAction);
    void SetData();
    void OpenAIPage();
    void CloseAIPage();
    void PlayerRankingSimpleInfoItemClick();
    void ShakeWembrot();
    void ShakeEgg();

    int currentSelectAI() const { return _currentSelectAI; }
    const std::map<int, engine::Ref<AISelectPortrait>>& aiPortraitButtonList() const { return _aiPortraitButtonList; }

protected:
    void OnInitialize() override;

private:
    void ShowCurrentPortrait();

    engine::Ref<engine::GameObject> _wembrotFrame;
    engine::Ref<engine::GameObject> _eggFrame;
    engine::Ref<engine::UITweener> _wembrotRot;
    engine::Ref<engine::UITweener> _eggRot;
    engine::Ref<engine::BoxCollider> _eggCollider;
    std::shared_ptr<std::vector<std::shared_ptr<PlayerRankingData>>> _playerRankingDataList;
    NormalRankingSimpleInfoDataList _rows;
    engine::Ref<engine::UISprite> _currentAIPortrait;
    engine::Ref<engine::GameObject> _aiSelectPageParent;
    int _currentSelectAI = 0;
    std::map<int, engine::Ref<AISelectPortrait>> _aiPortraitButtonList;
    int _wembrotCount = 0;
    int _eggCount = 0;
    bool _isEnableEgg = false;
};

}  // namespace krov
