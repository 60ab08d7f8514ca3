#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/DateTime.h"
#include "lobby/BattleMenuPageBase.h"
#include "modes/menu/BattleButtonBase.h"
#include "modes/menu/BattleMenuPageTypes.h"

namespace engine {
class Routine;
class TweenAlpha;
class UIButton;
class UIGrid;
class UILabel;
class UIPanel;
class UIScrollView;
class UITable;
}  // namespace engine

namespace krov {

enum class BattleModeType : int;

class BattleMenuPageCenterAddonBase;
class BattleMenuPageModeDetailComponentBase;
class DeckInfoItem;
class DeckSlotButton;
class ProductDirectingComponent;
class ShopItemLimitData;
class TrophyUIComponent;

// The lobby page on which the player picks a battle mode and starts a
// battle: the shown mode's panel, the centre add-ons it asks for, the
// selected deck, the buttons of the other modes and the play button. The
// mode to open and the open flag live in process storage, so that the lobby
// reopens the page on the mode just played after a battle.
class BattleMenuPage : public BattleMenuPageBase {
public:
    enum class Parts : int {
        kDeckParts = 1, kPackButtonParent = 2, kWorldInfoParent = 3, kBattleModeSelectButtonParent = 4,
        kGameTipButton = 5, kCenterAddon = 10, kBattleMenuPageModeDetailParent = 11, kBattleModeNewIconObject = 12,
        kOtherPageParent = 20, kPlayButton = 30, kCloseButton = 99
    };
    enum class DeckParts : int {
        kDeckCardListBackground = 0, kDeckSelectTabs = 1, kDeckCardListParent = 2, kDeckShortCutButton = 3,
        kDeckName = 4, kDeckTrophyComponent = 10
    };
    enum class PackButtonParts : int { kPackPageOpenButton = 1, kPackPageNoticeObject = 2 };
    enum class WorldInfoParts : int { kShadowLabel = 1, kIPTypeIcon = 10 };
    enum class PlayButtonParts : int { kLabel = 1 };

    // One button of the row that switches to another mode.
    class BattleModeButton {
    public:
        enum class Parts : int { Lock = 0, LimitStoryName = 1, BattleModeName = 2 };
        using ClickDelegate = std::function<void(bool isLock, BattleModeType target, const std::string& lockMessage)>;

        BattleModeButton(engine::GameObject* rootObject, int limitStoryNo, BattleModeType target, ClickDelegate click);
        // Locked while the player's sub-story is below the unlock one.
        void RefreshLock(int availableSubStoryNo);
        void ButtonClick() const;
        engine::GameObject* rootObject() const { return _rootObject.get(); }
        BattleModeType targetBattleMode() const { return _targetBattleMode; }
        bool isLock() const { return _isLock; }
        const std::string& lockMessage() const { return _lockMessage; }

    private:
        engine::Ref<engine::UIButton> _button;
        engine::Ref<engine::GameObject> _rootObject;
        engine::Ref<engine::GameObject> _lock;
        engine::Ref<engine::UILabel> _limitStoryNameLabel;
        engine::Ref<engine::UILabel> _battleModeNameLabel;
        int _limitStoryNo = -1;
        bool _isLock = false;
        std::string _limitStoryName;
        std::string _lockMessage;
        ClickDelegate _buttonClickDelgate;
        BattleModeType _targetBattleMode{};
    };

    // Modes shown but never saved as the player's preference.
    static inline std::vector<BattleModeType> _saveLockBattleModeTypeList{BattleModeType(18), BattleModeType(20)};
    static BattleModeType lastOpenBattleModeType() { return _lastOpenBattleModeType; }

    bool Initialize() override;
    bool OpenPage() override;
    bool ClosePage() override;
    void OpenPageWithSpecifiedBattleMode(BattleModeType battleModeType) override;
    bool IsOtherPageOpen() const override;
    void CloseOtherOpendPage() override;
    // Opens the page on the wave mode and there its arena pass.
    void OpenArenaPassPage() override;
    bool IsArenaPassPageOpen() const override;

    PageBase* GetOtherPageBase(OtherPageParts part) const;
    BattleMenuPageCenterAddonBase* GetBattleMenuPageCenterAddon(CenterAddonParts part) const;
    BattleMenuPageModeDetailComponentBase* GetBattleMenuPageModeDetailComponentBase(BattleModeType mode) const;
    BattleMenuPageModeDetailComponentBase* currentPanel() const { return _currentOpenedBattleMenuPageModeDetailComponentBase.get(); }

    void SetPlayButtonUI(const std::string& text, bool isActive);
    // Runs the action now, or after the player agrees to play on when the
    // daily gold reward is used up until its reset.
    void CheckForStartBattle(std::function<void()> battleAction);
    void RefreshUI(RefreshUIType type);
    void SetFixedUIDisplayMode(FixedUI::FixedUIDisplayMode mode);
    bool HasNewMarkActivatedReasonOnlyOne(BattleModeType mode) const;
    void SetBattleMenuPage(BattleModeType mode);
    void SetBackButtonActive(bool isActive);
    void SetDeckUIActivate(bool isActive);
    void SetDeckCardUIActive(bool isActive);
    void SetWorldName(const std::string& name);
    void DeckSelectButtonClick(int deckIndex);
    // Fades the deck tabs in again after re-spacing each to its label and
    // laying the tab row out, a frame between the steps.
    engine::Routine RepositionDeckSelectButtons();

    void PlayButtonClick();
    void CloseButtonClick();
    void PackPageOpenButtonClick();
    // The game tips on the battle rules.
    void OpenGameTipPopup();
    void DeckShortCutButtonClick();
    void BattleModeButtonClick(bool isLock, BattleModeType targetMode, const std::string& lockMessage);

private:
    static inline BattleModeType _lastOpenBattleModeType{};

    void InitializeDeckParts(engine::GameObject* deckParts);
    void SetDataAndUI();
    BattleModeType GetNeedToOpenBattleModeType();
    static BattleModeType GetSavedBattleModeType();
    void SetBattleModeButtonUI(BattleModeType mode);
    void SetNewIconActive(BattleModeType mode);
    void ChangeBattleModeButtonClickAction();
    void PageCloseAction();
    void OpenPageForDelegate();
    void SetChattingUIActive(bool isActive);
    // Binds the button on the object; returns it, or null when there is none.
    template <class Handler>
    engine::UIButton* Bind(engine::GameObject* object, Handler handler);
    // The same for the button on the part itself or else inside it.
    template <class Handler>
    engine::UIButton* BindWithin(engine::GameObject* parent, Handler handler);

    engine::Ref<ProductDirectingComponent> _productDirectingComponent;
    std::map<int, engine::GameObject*> _parts;
    engine::Ref<engine::GameObject> _deckCardListBackground, _deckPartsParent, _deckSelectTabParent;
    engine::Ref<engine::UIPanel> _deckSelectTabPanel;
    engine::Ref<engine::UITable> _deckSelectButtonTable;
    engine::Ref<engine::TweenAlpha> _deckSelectButtonTabTweenAlpha;
    std::map<int, DeckSlotButton*> _deckSelectTabDictionary;
    engine::Ref<engine::GameObject> _deckCardListParent;
    engine::Ref<engine::UIScrollView> _deckCardParentScrollView;
    engine::Ref<engine::UIGrid> _deckCardParentGrid;
    std::vector<engine::Ref<DeckInfoItem>> _deckCardList;
    engine::Ref<engine::UIButton> _deckShortCutButton;
    engine::Ref<engine::UILabel> _deckNameLabel;
    engine::Ref<TrophyUIComponent> _deckTrophyComponent;
    engine::Ref<engine::GameObject> _worldInfoParentObject;
    engine::Ref<engine::UILabel> _worldNameLabel, _worldNameShadowLabel;
    engine::Ref<engine::GameObject> _packButtonParent;
    engine::Ref<engine::UIButton> _packPageOpenButton;
    engine::Ref<engine::GameObject> _packPageNoticeObject;
    engine::Ref<engine::UIGrid> _battleModeButtonGrid;
    std::vector<BattleModeButton> _battleModeButtonList;
    engine::Ref<engine::UIButton> _gameTipButton;
    std::map<int, BattleMenuPageCenterAddonBase*> _battleMenuPageCenterAddonBaseDictionary;
    std::map<int, BattleMenuPageModeDetailComponentBase*> _battleMenuPageModeDetailComponentBaseDictionary;
    engine::Ref<engine::GameObject> _battleModeNewIconObject;
    std::map<int, PageBase*> _otherPageDictionary;
    engine::Ref<engine::UIButton> _playButton;
    engine::Ref<engine::UILabel> _playButtonLabel;
    engine::Ref<engine::UIButton> _closeButton;
    engine::Ref<BattleMenuPageModeDetailComponentBase> _currentOpenedBattleMenuPageModeDetailComponentBase;
    std::vector<BattleModeType> _newMarkUnCheckedBattleModeTypeList;
    FixedUI::FixedUIDisplayMode _lastFixedUIDisplayMode = FixedUI::FixedUIDisplayMode::kNormal;
    std::shared_ptr<ShopItemLimitData> _shopItemLimitData;
    DateTime _dailyGoldResetTime;
    int _dailyGoldLimitCountTableValue = 0;
    BattleModeStageIndex _battleModeStageCustomTableData;
    bool _isRestore = true;
};

}  // namespace krov
