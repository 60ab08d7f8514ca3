#pragma once

#include <functional>
#include <map>
#include <string>

#include "modes/menu/BattleButtonBase.h"
#include "modes/menu/BattleMenuPageTypes.h"

namespace krov {

class ProductDirectingComponent;

// A mode's part of the battle menu page: its name, its battle button on
// child 1 and whatever the mode draws. The page sets it up once and
// activates it whenever the mode is chosen; the subclass names its mode and
// starts its battle.
class BattleMenuPageModeDetailComponentBase : public engine::Component {
public:
    enum class Parts : int { kBattleModeName = 0, kBattleButton = 1 };

    // False when already set up or when the subclass named no mode.
    virtual bool Initialize(BattleModeStageIndex index, std::function<void()> changeBattleModeButtonClickAction,
                            std::function<void()> battleMenuPageOpenDeckViewAction,
                            const BattleMenuPageDelegateData& bundle);
    virtual void SetUI();
    // Shows the panel and draws it.
    virtual void Active();
    virtual bool HasNewMarkActivatedReason() const { return false; }
    virtual void BattleButtonClickAction();
    // A control of the panel's layout runs the mode change by name.
    bool OnMessage(std::string_view name, const engine::MessageArgs& args) override;
    // The wave panel opens its season's arena pass; the others have none.
    virtual void OpenArenaPassPage() {}
    // The page's play button.
    void ProcessPlayBattle();

    void SetCloseBattleMenuPageAction(std::function<void()> action) { _closeBattleMenuPageAction = std::move(action); }
    // The page's reward directing, for the panels that grant rewards.
    void SetProductDirecting(ProductDirectingComponent* directing);
    ProductDirectingComponent* productDirectingComponent() const;
    void OpenDeckViewAction();

    const std::map<int, engine::GameObject*>& parts() const { return _parts; }
    engine::UILabel* battleModeName() const { return _battleModeName.get(); }
    engine::UILabel* battleModeNameShadow() const { return _battleModeNameShadow.get(); }
    BattleButtonBase* battleButtonBase() const { return _battleButtonBase.get(); }
    BattleModeType battleModeType() const { return _battleButtonBattleModeType; }
    const std::function<void()>& closeBattleMenuPageAction() const { return _closeBattleMenuPageAction; }
    const BattleModeStageIndex& battleModeStageCustomTableData() const { return _battleModeStageCustomTableData; }

protected:
    // Stores the panel's mode in _battleButtonBattleModeType.
    virtual void SetBattleModeType() = 0;
    // The panel's own parts, once the base set-up succeeded.
    virtual void InitializeModeParts() {}
    // The button's play action: the mode's own checks and the battle start.
    virtual void BattleButtonProcessPlayBattle() = 0;

    PageBase* GetOtherPageBase(OtherPageParts part) const;
    BattleMenuPageCenterAddonBase* GetBattleMenuPageCenterAddonBase(CenterAddonParts part) const;
    void SetBattleMenuPagePlayButtonUI(const std::string& text, bool isActive) const;
    void CheckForStartBattle(std::function<void()> battleAction) const;
    void RefreshUI(RefreshUIType type) const;
    void SetFixedUIDisplayMode(FixedUI::FixedUIDisplayMode mode) const;

    BattleModeType _battleButtonBattleModeType{};

private:
    std::map<int, engine::GameObject*> _parts;
    engine::Ref<engine::UILabel> _battleModeName;
    engine::Ref<engine::UILabel> _battleModeNameShadow;
    engine::Ref<BattleButtonBase> _battleButtonBase;
    std::function<void()> _changeBattleModeButtonClickAction;
    std::function<void()> _battleMenuPageOpenDeckViewAction;
    std::function<PageBase*(OtherPageParts)> _getOtherPageBaseDelegate;
    std::function<BattleMenuPageCenterAddonBase*(CenterAddonParts)> _getBattleMenuPageCenterAddonBaseDelegate;
    std::function<void(const std::string& text, bool isActive)> _battleMenuPageSetPlayButtonUIDelegate;
    std::function<void(std::function<void()> battleAction)> _battleMenuPageCheckForStartBattle;
    std::function<void(RefreshUIType)> _battleMenuPageRefreshUI;
    std::function<void(FixedUI::FixedUIDisplayMode)> _setFixedUIDisplayModeDelegate;
    std::function<void()> _closeBattleMenuPageAction;
    BattleModeStageIndex _battleModeStageCustomTableData;
    engine::Ref<ProductDirectingComponent> _productDirectingComponent;
    bool _isInitialize = false;
};

}  // namespace krov
