#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "framework/GlobalPopupBase.h"

namespace engine {
class Random;
class UILabel;
class UITexture;
}  // namespace engine

namespace krov {

class GetCardAnimationDirecting;
class PackDirectionData;
class PackOpenItem;
class PackOpenItemBody;
class PackOpenResult;
class ProductData;

using PackDirectionList = std::vector<std::shared_ptr<PackDirectionData>>;

// Where a step stands in the reveal: gold first, then candy and kingdom
// points, then cards by rarity, chance cards last.
int GetPackDirectionDataPriority(const PackDirectionData* packDirectionData);

// The reveal of one opening: the steps in reveal order, each ending at its
// own share of the holding, and the result entries (each card once).
struct PackReveal {
    PackDirectionList steps;
    PackDirectionList results;

    static PackReveal Build(const std::vector<int>& shopItemTableNoList,
                            const std::vector<ProductData>& productDataListFromPack,
                            const std::vector<ProductData>* additionalGainProductDataList, bool isKingdom,
                            bool isCombine, engine::Random& random);
};

// The shared popup that reveals opened packs step by step, then pages
// through everything gained. One background tap per step: a tap during a
// step's animation only completes it.
class PackOpenPopup : public GlobalPopupBase {
public:
    enum class Parts : int {
        kBackground = 0,
        kPackOpenItemParent = 1,
        kRewardRemainingCountLabel = 2,
        kLegendFX = 3,
        kBuffInfoParent = 10,
        kTouchGuide = 20,
        kAnimationDirectingParent = 31,
        kLegendBackground = 100
    };
    enum class RewardRemainingCountBackgroundType : int { kNormal = 1, kLegend = 2 };
    enum class BuffInfoParts : int { kBuffIconsParent = 1, kDescriptionLabel = 2 };
    static constexpr const char* PACK_OPEN_OBJECT_PREFIX = "packopenobject/";
    static constexpr const char* PACK_OPEN_RESULT_PREFAB_PATH = "ListItem/PackOpenResult";
    static constexpr const char* PACK_OPEN_ITEM_BODY_PREFAB_PATH = "ListItem/PackOpenItem_Body";
    static constexpr float TOUCH_GUIDE_ACTIVE_TIME = 4.0f;
    static constexpr float kBgmTransitionSeconds = 1.0f;

    void Initialize() override;
    void OpenPopup() override;
    void ClosePopup() override;

    void SetPackImagePath(const std::string& packOpenObjectName);
    void SetPackImagePath(int packShopItemTableNo);
    void SetPackSoundName(const std::string& packSoundName);
    void SetPackSoundName(int packShopItemTableNo);
    void SetAutoFixedUIUpdate(bool isUpdate) { _autoFixedUIUpdate = isUpdate; }
    void SetInfo(int shopItemTableNo, const std::vector<ProductData>& productDataListFromPack,
                 const std::vector<ProductData>* additionalGainProductDataList, bool isKingdom, bool isCombine);
    void SetInfo(const std::vector<int>& shopItemTableNoList, const std::vector<ProductData>& productDataListFromPack,
                 const std::vector<ProductData>* additionalGainProductDataList, bool isKingdom, bool isCombine);
    void SetBuffData(const std::vector<int>& appliedBuffTableNoList);
    void BackgroundButtonClick();
    // Shows the touch guide; run by the delayed call each step schedules.
    void ActiveTouchGuide();
    // Hides the card acquisition directing object; for the template's animations.
    void OffDirectingObject();

    const PackDirectionList& packDirectionDataList() const { return _packDirectionDataList; }
    const std::shared_ptr<PackDirectionData>& currentPackDirectionData() const { return _currentPackDirectionData; }
    PackOpenItem* currentPackOpenItem() const { return _currentPackOpenItem.get(); }
    PackOpenResult* packOpenResult() const { return _packOpenResult.get(); }
    PackOpenItemBody* packOpenItemBody() const { return _packOpenItemBody.get(); }
    int rewardRemainingCount() const { return _rewardRemainingCount; }
    const std::string& packOpenObjectPath() const { return _packOpenObjectPath; }
    const std::string& packSoundName() const { return _packSoundName; }
    bool autoFixedUIUpdate() const { return _autoFixedUIUpdate; }
    const std::string& buffDescription() const { return _buffDescription; }

private:
    void SetPackOpenItem();
    void SetPackOpenResult();
    PackOpenItem* GetPackOpenItem(const PackDirectionData& step);
    void ScheduleTouchGuide();
    void BumpCountLabel();
    void StopCountLabelTweens();
    void ResetCountLabel();
    void ShowCountBackground(const PackDirectionData* nextStep);

    PackDirectionList _packDirectionDataList;
    PackDirectionList _packOpenResultPackDirectionDataList;
    int _rewardRemainingCount = 0;
    engine::Ref<PackOpenItem> _currentPackOpenItem;
    std::shared_ptr<PackDirectionData> _currentPackDirectionData;
    std::vector<engine::Ref<PackOpenItem>> _packOpenItemList;
    bool _isShowPackOpenResult = false;
    std::string _packOpenObjectPath;
    std::string _packSoundName;
    bool _autoFixedUIUpdate = true;
    std::string _previousPlayBGMName;
    std::string _buffDescription;
    engine::Vec3 _rewardCountLabelOriginPosition{};
    engine::Ref<engine::UILabel> _rewardCountLabel;
    std::map<RewardRemainingCountBackgroundType, engine::Ref<engine::GameObject>> _countBackgrounds;
    engine::Ref<engine::GameObject> _itemParent;
    engine::Ref<engine::GameObject> _buffInfoParent;
    engine::Ref<engine::GameObject> _buffIconsParent;
    std::vector<engine::Ref<engine::UITexture>> _buffIconTextures;
    engine::Ref<engine::UILabel> _buffDescriptionLabel;
    engine::Ref<engine::GameObject> _touchGuide;
    engine::Ref<engine::GameObject> _legendBackground;
    engine::Ref<PackOpenItemBody> _packOpenItemBody;
    engine::Ref<PackOpenResult> _packOpenResult;
    engine::Ref<GetCardAnimationDirecting> _cardDirecting;
};

// The one pack opening popup of the client, made on first use under the first UI root.
class GlobalPackOpenPopup : public GlobalOpenPopupBase<GlobalPackOpenPopup> {
public:
    static constexpr const char* PACK_OPEN_POPUP_PREFAB_PATH = "UIPrefab/PackOpenPopup";
    // None when the popup cannot be made.
    static PackOpenPopup* OpenPopup();

protected:
    GlobalPopupBase* CreateOpenPopup() override;
};

}  // namespace krov
