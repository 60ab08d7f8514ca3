/*
 * Declares the shared base of the card information popups, which binds numbered child objects to
 * widgets and card data. The opener installs callbacks with SetAction, then SetData and SetUI load
 * and draw a card. Derived popups supply the card item and the button visibility through the two
 * pure virtual methods, and steer the display through the protected upgrade fields. The numbers in
 * the nested enums have to match the child numbers in the popup's layout.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/PopupBase.h"

namespace engine {
class UIButton;
class UIGrid;
class UILabel;
class UISprite;
class UITexture;
}  // namespace engine

namespace krov {

enum class WealthType : int;

class CardData;
class CardInfoItem;
class CardInfoSingleStatItem;
class CardInfoSpecialTypeItem;
class CardSlotData;
class MinionStatInfo;
class TableCardData;
class TableCardInfoControlData;
class TableUnitData;
class UnitStatData;

// The card information popup: the card, its name and level, series,
// rarity, feature tags, skill, story, one stat line per entry of its
// info-control row, its additional-stat mark, the experience and cost of its
// upgrade and a row of buttons. Whose card it is (and so the upgrade state
// and the visible buttons) is the derived popup's business; the buttons hand
// the card to callbacks that the opener installs.
class CardInfoPopupBase : public PopupBase {
public:
    // One numbering covers both button areas, as their children share _buttonsDictionary.
    enum class Buttons : int {
        kSpecialButton = 1,
        kSlotSpecialButton = 2,
        kFusionSpecialButton = 3,
        kUpgradeButton = 10,
        kUpgradeDisableButton = 11,
        kUseButton = 20,
    };
    // Children of the popup itself. kButtons, kFixedButton and kUnitAdditionalStatIcon may be
    // absent from a layout.
    enum class Parts : int {
        kCardInfoItemParent = 1,
        kUnitName = 3,
        kUnitInfo = 4,
        kButtons = 5,
        kFixedButton = 6,
        kExp = 7,
        kUnitAdditionalStatIcon = 8,
    };
    // Children of the kUnitInfo object, numbered independently of Parts.
    enum class UnitInfoParts : int {
        kLogo = 0,
        kRarityLabel = 1,
        kRarityBackground = 2,
        kUnitFeatureType = 3,
        kUnitStory = 4,
        kStatInfo = 5,
        kSkillInfo = 7,
        kUnitStoryButton = 8,
        kMinionStatInfoParent = 10,
    };
    enum class SkillInfoPart : int { Icon = 1, NameLabel = 2, DescLabel = 3 };
    enum class UpgradeButtonParts : int { kCostLabel = 1, kUpgradeBlock = 2 };
    enum class ExpParts : int { kIcon = 1 };

    static constexpr std::string_view SPECIAL_TYPE_ITEM_PREFAB_NAME = "ListItem/SpecialTypeItem";
    static constexpr std::string_view UNIT_RARITY_BACKGROUND = "battle_deck_info_bg_";

    using CardAction = std::function<void(std::shared_ptr<CardData>)>;

    void SetAction(CardAction deckSettingButtonClickAction, CardAction cardUpgradeButtonClickAction,
                   CardAction specialButtonClickAction, CardAction slotButtonClickAction,
                   CardAction fusionButtonClickAction);
    // An override should call the base before it sets the upgrade fields, because the base clears
    // several of them.
    virtual void SetData(std::shared_ptr<CardData> cardData, std::shared_ptr<CardSlotData> cardSlotData);
    // Needs a preceding SetData and ends by calling SetButtonsActive.
    virtual void SetUI();
    // Without a button area, or for a number the layout lacks, the call is ignored.
    void SetButtonActive(Buttons buttons, bool isActive);
    void SetUpgradeBlockActive(bool isActive);
    void SetCardRankGaugeActive(bool isActive);
    void OpenStoryDesc();
    void CloseStoryDesc();

    void SpecialButtonClick();
    void SlotButtonClick();
    void FusionButtonClick();
    void UpgradeButtonClick();
    void UpgradeDisableButtonClick();
    void UseButtonClick();

    engine::UIGrid* buttonsParentGrid() const { return _buttonsParentGrid.get(); }
    engine::GameObject* expIconTransform() const;
    const std::shared_ptr<CardData>& cardData() const { return _cardData; }
    const std::shared_ptr<CardSlotData>& cardSlotData() const { return _cardSlotData; }
    const TableCardData* originCardTableData() const { return _originCardTabledata; }
    const TableCardData* cardTableData() const { return _cardTableData; }
    const TableUnitData* baseUnitTableData() const { return _baseUnitTableData; }
    const TableCardInfoControlData* cardInfoData() const { return _cardInfoData; }
    int cardTableLevel() const { return _cardTableLevel; }
    CardInfoItem* cardInfoItem() const { return _cardInfoItem.get(); }
    bool hasButton() const { return _hasButton; }
    // Gives null when the layout has no such button; the popup does not hand over ownership.
    engine::GameObject* button(Buttons no) const;
    MinionStatInfo* minionStatInfo() const { return _unitMinionStatInfo.get(); }

protected:
    void OnInitialize() override;
    // Creates the card item under the card item parent and keeps it.
    virtual void SetCardInfoItem() = 0;
    // Called at the end of each base SetUI, even if hasButton is false.
    virtual void SetButtonsActive() = 0;

    engine::Ref<engine::GameObject> _cardInfoItemParent;
    engine::Ref<CardInfoItem> _cardInfoItem;
    bool _hasButton = false;
    // Raw pointers to layout objects by child number, filled in OnInitialize and not owned here.
    std::map<int, engine::GameObject*> _buttonsDictionary;

    // Lets the stat lines show next-level gains, together with _isExpEnoughToUpgrade.
    bool _isPossibleToUpgradeNextLevel = false;
    // The final verdict: it shows the experience label and lets the upgrade button run its
    // callback.
    bool _isPossibleToUpgrade = false;
    // When false, a refused upgrade is explained by the experience message.
    bool _isExpEnoughToUpgrade = false;
    // Sets the colour of the cost label and, when false, allows the currency message.
    bool _isWhealthEnoughToUpgrade = false;
    // Filled into the message about missing experience.
    int _nextLevelExp = 0;
    int _nextLevelUpgradeCost = 0;
    WealthType _nextUpgradeCostWealth{};
    int _gainExp = 0;

private:
    void SetSpecialType();

    engine::Ref<engine::UILabel> _unitName;
    engine::Ref<engine::UISprite> _ipLogo;
    engine::Ref<engine::UILabel> _unitRarityLabel;
    engine::Ref<engine::UISprite> _unitRarityBackground;
    engine::Ref<engine::UIGrid> _unitFeatureParentGrid;
    // Pool of feature tags that SetSpecialType grows and reuses from card to card.
    std::vector<engine::Ref<CardInfoSpecialTypeItem>> _unitFeatureItemList;
    engine::Ref<engine::GameObject> _skillInfoParent;
    engine::Ref<engine::UITexture> _skillIcon;
    engine::Ref<engine::UILabel> _skillName;
    engine::Ref<engine::UILabel> _skillDesc;
    engine::Ref<engine::GameObject> _storyDescObj;
    engine::Ref<engine::UILabel> _storyDescLabel;
    engine::Ref<engine::GameObject> _unitStatInfoParent;
    // Stat lines by child number, which is also the entry order in the info-control row.
    std::map<int, engine::Ref<CardInfoSingleStatItem>> _unitStatInfoDic;
    engine::Ref<MinionStatInfo> _unitMinionStatInfo;
    engine::Ref<engine::UISprite> _unitAdditionalStatIcon;
    engine::Ref<engine::GameObject> _buttonsParent;
    engine::Ref<engine::GameObject> _fixedButtonParent;
    engine::Ref<engine::UIGrid> _buttonsParentGrid;
    engine::Ref<engine::UILabel> _gainEXPLabel;
    engine::Ref<engine::UISprite> _gainExpIcon;
    engine::Ref<engine::UILabel> _upgradeCostLabel;
    engine::Ref<engine::GameObject> _upgradeBlock;

    std::shared_ptr<CardData> _cardData;
    std::shared_ptr<CardSlotData> _cardSlotData;
    // Row of the card's origin number, looked up separately from the card's own row.
    const TableCardData* _originCardTabledata = nullptr;
    const TableCardData* _cardTableData = nullptr;
    const TableCardInfoControlData* _cardInfoData = nullptr;
    const TableUnitData* _baseUnitTableData = nullptr;
    // Zero-based: card level minus one, or 0 without a card.
    int _cardTableLevel = 0;
    std::shared_ptr<const UnitStatData> _unitStatData;
    // Kept apart from the current stats, and handed to the lines only when the upgrade flags allow
    // it.
    std::shared_ptr<const UnitStatData> _nextLevelUnitStatData;

    CardAction _deckSettingButtonClickAction;
    CardAction _cardUpgradeButtonClickAction;
    CardAction _specialButtonClickAction;
    CardAction _slotButtonClickAction;
    CardAction _fusionButtonClickAction;
};

}  // namespace krov
