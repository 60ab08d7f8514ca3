#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "modes/menu/BattleMenuPageCenterAddonBase.h"
#include "widgets/ListViewerViews.h"
#include "widgets/RankingWidgets.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

class PlayerRankingData;
using PlayerRankingList = std::vector<std::shared_ptr<PlayerRankingData>>;

// One row of the raid reward table: the reward's rank text and amount.
class RaidRewardListItem : public engine::Component {
public:
    enum class Parts : int { kRankLabel = 1, kRewardLabel = 2 };

    void Initialize();
    // A row without a reward shop item shows empty labels.
    void SetData(int rewardTableNo);

private:
    engine::Ref<engine::UILabel> _rankLabel;
    engine::Ref<engine::UILabel> _rewardLabel;
    bool _isInitialize = false;
};
using RaidRewardItems = std::map<int, engine::Ref<RaidRewardListItem>>;

// The raid reward table as items under the grid of `parent`, each row made
// once; a parent without a grid is a layout miss.
void BuildRaidRewardList(engine::GameObject* parent, RaidRewardItems& items);

// The reward table of the raid, in the middle of the battle menu page.
class BattleMenuPageCenterAddonRaidReward : public BattleMenuPageCenterAddonBase {
public:
    enum class Parts : int { kRewardListItemParent = 1 };

    bool Initialize() override;
    const RaidRewardItems& rewardItemList() const { return _rewardItemList; }

private:
    RaidRewardItems _rewardItemList;
};

// The raid's totals over all players, while it runs or once it is over.
class BattleMenuPageCenterAddonWorldRaidInformation : public BattleMenuPageCenterAddonBase {
public:
    enum class UIType : int { kProgress = 1, kComplete = 2 };
    enum class Parts : int {
        kProgressObject = 1, kCompleteObject = 2, kAttackCountLabel = 10, kAttackDamageLabel = 11, kBeforeEntryObject = 20
    };

    bool Initialize() override;
    // Both figures are shortened with their unit.
    void SetData(UIType uiType, const std::string& attackCountText, const std::string& attackDamageText);
    void SetUI();

private:
    engine::Ref<engine::GameObject> _progressObject;
    engine::Ref<engine::GameObject> _completeObject;
    engine::Ref<engine::UILabel> _attackCountLabel;
    engine::Ref<engine::UILabel> _attackDamageLabel;
    engine::Ref<engine::GameObject> _notEntryObject;
    UIType _uiType = UIType::kProgress;
    std::string _attackCountText;
    std::string _attackDamageText;
};

// The raid ranking in short, with the player's own row.
class BattleMenuPageCenterAddonWorldRaidSimpleRanking : public BattleMenuPageCenterAddonBase {
public:
    enum class Parts : int { kRankingListViewer = 1, kMyRankingParent = 2 };

    bool Initialize() override;
    void SetData(const std::shared_ptr<PlayerRankingList>& playerRankingDataList,
                 const std::shared_ptr<NormalRankingSimpleInfoData>& userPlayerRankingData);
    void PlayerRankingSimpleInfoItemClick();
    void RequestPlayerProfile(uint64_t userNo);

    ListViewerComponent* listViewerComponent() const { return _listViewerComponent.get(); }

private:
    engine::Ref<ListViewerComponent> _listViewerComponent;
    engine::Ref<RaidRankingSimpleInfo> _myRankingInfoItem;
    NormalRankingSimpleInfoDataList _rows;
};

// The whole raid ranking with the player's row and the reward table; it
// shows the ranking the panel holds and asks for none itself.
class WorldRaidRankingPopup : public PopupListViewerBase {
public:
    enum class Parts : int { kMyRankingParent = 1, kRewardListItemParent = 10, kCloseButton = 99, kNoData = 998 };

    // A missing list is logged and leaves the popup closed.
    void OpenWithSetData(std::shared_ptr<PlayerRankingList> playerRankingDataList,
                         std::shared_ptr<NormalRankingSimpleInfoData> userPlayerRankingData);
    void SetDataAndUI();
    void PlayerRankingSimpleInfoItemClick();
    // The profile's closing opens the ranking again.
    void RequestPlayerProfile(uint64_t userNo);

    RaidRankingSimpleInfo* myRankingInfoItem() const { return _myRankingInfoItem.get(); }

protected:
    void OnInitialize() override;

private:
    RaidRewardItems _rewardItemList;
    engine::Ref<RaidRankingSimpleInfo> _myRankingInfoItem;
    engine::Ref<engine::GameObject> _noDataObject;
    std::shared_ptr<PlayerRankingList> _playerRankingDataList;
    std::shared_ptr<NormalRankingSimpleInfoData> _userPlayerRankingData;
    NormalRankingSimpleInfoDataList _rows;
};

}  // namespace krov
