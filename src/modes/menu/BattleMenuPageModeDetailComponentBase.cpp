/*
 * Sets up a mode panel and passes calls between it, its battle button and the page. Initialize has
 * to succeed first: it asks the subclass for its mode, gathers the numbered children, hands the
 * button its play action and copies the page's callbacks into members. Afterwards a play request
 * goes down to the button, while requests for sub-pages, add-ons or redraws go up through the
 * stored callbacks. Each forwarder tests its callback first, so on a panel that is not set up it
 * does nothing or returns null.
 */
#include "modes/menu/BattleMenuPageModeDetailComponentBase.h"

#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/LayoutMisses.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"
#include "framework/enums/BattleModeType.h"
#include "shop/ProductDirecting.h"
#include "tables/battle/TableBattleMode.h"

namespace krov {

bool BattleMenuPageModeDetailComponentBase::Initialize(BattleModeStageIndex index,
                                                       std::function<void()> changeBattleModeButtonClickAction,
                                                       std::function<void()> battleMenuPageOpenDeckViewAction,
                                                       const BattleMenuPageDelegateData& bundle) {
    if (_isInitialize) return false;
    // The subclass writes its mode here, ahead of the NONE check and of the button set-up, which
    // both read it.
    SetBattleModeType();
    if (_battleButtonBattleModeType == BattleModeType::NONE) {
        Debug::Log(
            "[BattleMenuPageModeDetailComponent] Initialize, _battleModeType is NONE. Need to setup before call "
            "initialize.");
        // The initialized flag is still unset here, so a later call can try again.
        return false;
    }
    _battleModeStageCustomTableData = index;
    TREE::GetChildList(_parts, &gameObject());
    // The name is optional; when it is there its "Shadow" child must be too.
    if (engine::GameObject* name = OptionalPartOf(_parts, static_cast<int>(Parts::kBattleModeName))) {
        _battleModeName = name->GetComponent<engine::UILabel>();
        if (engine::GameObject* shadow = name->Find("Shadow"))
            _battleModeNameShadow = shadow->GetComponent<engine::UILabel>();
        else
            LayoutMisses::Report("child Shadow missing under " + LayoutMisses::PathOf(name));
    }
    // The assignment is also the test: with no button found, the panel still initializes and only
    // the play action is left out.
    if ((_battleButtonBase = PartOf<BattleButtonBase>(_parts, static_cast<int>(Parts::kBattleButton)))) {
        _battleButtonBase->Initialize(index, _battleButtonBattleModeType);
        // The button keeps this callback beyond the current call, so the callback holds a
        // reference and tests it on each run before calling the subclass's hook.
        engine::Ref<BattleMenuPageModeDetailComponentBase> self(this);
        _battleButtonBase->SetPlayBattleAction([self] {
            if (self) self->BattleButtonProcessPlayBattle();
        });
    }
    _changeBattleModeButtonClickAction = std::move(changeBattleModeButtonClickAction);
    _battleMenuPageOpenDeckViewAction = std::move(battleMenuPageOpenDeckViewAction);
    _getOtherPageBaseDelegate = bundle.getOtherPageBaseDelegate;
    _getBattleMenuPageCenterAddonBaseDelegate = bundle.getBattleMenuPageCenterAddonBaseDelegate;
    // The bundle calls this a label delegate, but it takes both the text and the active state.
    _battleMenuPageSetPlayButtonUIDelegate = bundle.battleMenuPageSetPlayButtonLabelDelegate;
    _battleMenuPageCheckForStartBattle = bundle.battleMenuPageCheckForStartBattle;
    _battleMenuPageRefreshUI = bundle.battleMenuPageRefreshUI;
    _setFixedUIDisplayModeDelegate = bundle.setFixedUIDisplayModeDelegate;
    // Set before the subclass hook, so a nested Initialize call returns false; the hook can
    // already use the parts, the button and the page callbacks.
    _isInitialize = true;
    InitializeModeParts();
    return true;
}

void BattleMenuPageModeDetailComponentBase::SetUI() {
    const TableBattleModeData* row = TableBattleMode::GetDataByType(_battleButtonBattleModeType);
    // A mode without a table row gives an empty name, which clears both labels instead of leaving
    // old text.
    const std::string name = row ? row->contentNameText() : "";
    if (_battleModeName) _battleModeName->SetText(name);
    if (_battleModeNameShadow) _battleModeNameShadow->SetText(name);
}

void BattleMenuPageModeDetailComponentBase::Active() {
    gameObject().SetActive(true);
    // SetUI is virtual, so a subclass's own drawing runs here, after the object has been switched
    // on.
    SetUI();
}

void BattleMenuPageModeDetailComponentBase::BattleButtonClickAction() {
    if (_changeBattleModeButtonClickAction) _changeBattleModeButtonClickAction();
}

bool BattleMenuPageModeDetailComponentBase::OnMessage(std::string_view name, const engine::MessageArgs&) {
    // False tells the caller that the name was not handled here.
    if (name != "BattleButtonClickAction") return false;
    BattleButtonClickAction();
    return true;
}

void BattleMenuPageModeDetailComponentBase::ProcessPlayBattle() {
    if (_battleButtonBase) _battleButtonBase->ProcessPlayBattle();
}

void BattleMenuPageModeDetailComponentBase::SetProductDirecting(ProductDirectingComponent* directing) {
    _productDirectingComponent = directing;
}

ProductDirectingComponent* BattleMenuPageModeDetailComponentBase::productDirectingComponent() const {
    return _productDirectingComponent.get();
}

void BattleMenuPageModeDetailComponentBase::OpenDeckViewAction() {
    if (_battleMenuPageOpenDeckViewAction) _battleMenuPageOpenDeckViewAction();
}

PageBase* BattleMenuPageModeDetailComponentBase::GetOtherPageBase(OtherPageParts part) const {
    return _getOtherPageBaseDelegate ? _getOtherPageBaseDelegate(part) : nullptr;
}

BattleMenuPageCenterAddonBase* BattleMenuPageModeDetailComponentBase::GetBattleMenuPageCenterAddonBase(
    CenterAddonParts part) const {
    return _getBattleMenuPageCenterAddonBaseDelegate ? _getBattleMenuPageCenterAddonBaseDelegate(part) : nullptr;
}

void BattleMenuPageModeDetailComponentBase::SetBattleMenuPagePlayButtonUI(const std::string& text, bool isActive) const {
    if (_battleMenuPageSetPlayButtonUIDelegate) _battleMenuPageSetPlayButtonUIDelegate(text, isActive);
}

void BattleMenuPageModeDetailComponentBase::CheckForStartBattle(std::function<void()> battleAction) const {
    // Without the page's callback the action is dropped, not run directly.
    if (_battleMenuPageCheckForStartBattle) _battleMenuPageCheckForStartBattle(std::move(battleAction));
}

void BattleMenuPageModeDetailComponentBase::RefreshUI(RefreshUIType type) const {
    if (_battleMenuPageRefreshUI) _battleMenuPageRefreshUI(type);
}

void BattleMenuPageModeDetailComponentBase::SetFixedUIDisplayMode(FixedUI::FixedUIDisplayMode mode) const {
    if (_setFixedUIDisplayModeDelegate) _setFixedUIDisplayModeDelegate(mode);
}

}  // namespace krov
