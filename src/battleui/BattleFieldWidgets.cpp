/*
 * Passes the battle field's requests on to components of the battle interface. The hand calls look
 * up their view under the interface root the caller hands in, while the summon calls either build
 * a widget from a prefab or take an object from the pool. A component that cannot be found turns
 * the call into nothing, or into a null or false answer. Only the emoticon question keeps its hand
 * between calls; created widgets reach the field wrapped in small adapters that test their widget
 * again on every use.
 */
#include "battleui/BattleFieldWidgets.h"

#include <string>

#include "battle/field/ObjectPoolingManager.h"
#include "battle/field/roots/NormalBattleFieldRoot.h"
#include "battleui/SummonFeedback.h"
#include "battleui/UserHand.h"
#include "engine/Object.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "lobby/options/GameOptionController.h"
#include "widgets/MultiPurpose.h"

namespace krov {

namespace {

// The hand is battle interface view 3.
constexpr int kUserHandView = 3;

// The requested type matters: if view 3 holds no component of type HandView, the answer is null
// and the caller drops its request. The lookup runs anew on every call.
template <class HandView = NormalInGameUIUserHand>
HandView* Hand(engine::GameObject* inGameUIRoot) {
    const auto views = TREE::GetChildList<engine::GameObject>(inGameUIRoot);
    auto it = views.find(kUserHandView);
    return it == views.end() ? nullptr : it->second->GetComponentInChildren<HandView>(true);
}

// Without a parent nothing is loaded. Null also comes back when the prefab yields no object or the
// object has no Widget component, so callers need just one test for all three cases.
template <class Widget>
Widget* Create(const char* path, engine::GameObject* parent) {
    engine::GameObject* created = parent ? ResourceLoader::CreatePrefab(path, parent, false) : nullptr;
    return created ? created->GetComponent<Widget>() : nullptr;
}

// The field may keep this adapter longer than the widget lives, so each call asks _widget again
// and does nothing once it answers null.
class SummonUnitInfoWidget : public BattleFieldInterface::SummonUnitInfo {
public:
    explicit SummonUnitInfoWidget(SummonUnitInfoUI* widget) : _widget(widget) {}
    void SetData(engine::GameObject* target, const CardData* card) override {
        if (SummonUnitInfoUI* widget = _widget.get()) widget->SetData(target, card);
    }
    void SetActive(bool isActive) override {
        if (SummonUnitInfoUI* widget = _widget.get()) widget->gameObject().SetActive(isActive);
    }

private:
    engine::Ref<SummonUnitInfoUI> _widget;
};

class SummonWarningWidget : public BattleFieldInterface::SummonWarning {
public:
    // The krov:: prefix is needed: inside this class the plain name SummonWarning finds the
    // interface type it derives from.
    explicit SummonWarningWidget(krov::SummonWarning* widget) : _widget(widget) {}
    void ActiveWarning(double playTimeSecond) override {
        if (krov::SummonWarning* widget = _widget.get()) widget->ActiveWarning(playTimeSecond);
    }

private:
    engine::Ref<krov::SummonWarning> _widget;
};

}  // namespace

bool BattleFieldWidgets::IsEmoticonMenuOpen(engine::GameObject* inGameUIRoot) {
    InGameUIUserHandBase* hand = _hand.get();
    // The kept hand counts only for the root it was found under, and only until its destruction is
    // requested. A search that found nothing is repeated on the next call, because a null hand
    // fails this test too, so a hand that appears later is still picked up.
    if (!inGameUIRoot || _handViewsRoot.get() != inGameUIRoot || !hand || hand->IsDestroyRequested()) {
        const auto views = TREE::GetChildList<engine::GameObject>(inGameUIRoot);
        auto it = views.find(kUserHandView);
        hand = it == views.end() ? nullptr : it->second->GetComponentInChildren<InGameUIUserHandBase>(true);
        _handViewsRoot = inGameUIRoot;
        _hand = hand;
    }
    return hand && hand->isEmoticonMenuOpen();
}

void BattleFieldWidgets::WaveHandStartDirectionSkip(engine::GameObject* inGameUIRoot) {
    if (auto* hand = Hand<WaveInGameUIUserHand>(inGameUIRoot)) hand->StartDirectionSkip();
}

void BattleFieldWidgets::SetCardPositionToZero(engine::GameObject* inGameUIRoot, const CardData& card) {
    if (NormalInGameUIUserHand* hand = Hand(inGameUIRoot)) hand->SetCardPositionToZero(card);
}

void BattleFieldWidgets::HideReservationCard(engine::GameObject* inGameUIRoot, const CardData& card) {
    if (NormalInGameUIUserHand* hand = Hand(inGameUIRoot)) hand->HideReservationCard(card);
}

void BattleFieldWidgets::ReservationSummon(engine::GameObject* inGameUIRoot, const CardData& card) {
    if (NormalInGameUIUserHand* hand = Hand(inGameUIRoot)) hand->ReservationSummon(card);
}

void BattleFieldWidgets::ReservationCancel(engine::GameObject* inGameUIRoot, const CardData& card) {
    if (NormalInGameUIUserHand* hand = Hand(inGameUIRoot)) hand->ReservationCancel(card);
}

void BattleFieldWidgets::SelectCard(engine::GameObject* inGameUIRoot, int handIndex) {
    if (NormalInGameUIUserHand* hand = Hand(inGameUIRoot)) hand->SelectCard(handIndex);
}

bool BattleFieldWidgets::IsBattleMapEffectActivated() {
    return GameOptionController::instance().GetSettingBoolean(GameOptionController::OptionFlag::BATTLE_MAP_EFFECT_ACTIVATED, false);
}

std::unique_ptr<BattleFieldInterface::SummonUnitInfo> BattleFieldWidgets::CreateSummonUnitInfo(
    engine::GameObject* progressRoot) {
    SummonUnitInfoUI* widget = Create<SummonUnitInfoUI>(NormalBattleFieldRoot::SUMMON_UNIT_INFO_PREFAB_PATH, progressRoot);
    if (!widget) return nullptr;
    // Runs before the widget is wrapped, so no SetData from the field can come ahead of it.
    widget->Initialize();
    return std::make_unique<SummonUnitInfoWidget>(widget);
}

std::unique_ptr<BattleFieldInterface::SummonWarning> BattleFieldWidgets::CreateSummonWarning(
    engine::GameObject* widgetRoot, int maxCount, int activateTime) {
    krov::SummonWarning* widget = Create<krov::SummonWarning>(NormalBattleFieldRoot::MIDDLE_LINE_WARNING_PREFAB_PATH, widgetRoot);
    if (!widget) return nullptr;
    widget->Initialize(maxCount, activateTime);
    return std::make_unique<SummonWarningWidget>(widget);
}

void BattleFieldWidgets::ShowSummonCost(engine::GameObject* progressRoot, engine::Vec3 localPosition,
                                        int summonCost) {
    if (!progressRoot) return;
    engine::GameObject* pooled = ObjectPoolingManager::instance().GetConsumeSummonCost(progressRoot);
    ConsumeSummonCost* cost = pooled ? pooled->GetComponent<ConsumeSummonCost>() : nullptr;
    if (!cost) return;
    cost->Initialize();
    cost->gameObject().SetActive(true);
    cost->Play();
    cost->gameObject().SetLocalPosition(localPosition);
    if (UIMultiPurposeObject* text = cost->uiMultiPurposeObject()) {
        // A cost of 3 becomes the text "-3"; SetUI follows so that it works on the new text.
        text->SetTexts({"-" + std::to_string(summonCost)});
        text->SetUI();
    }
}

void BattleFieldWidgets::StartSummonProgress(engine::GameObject* progressRoot, engine::Vec3 localPosition,
                                             int64_t spawnTimeTicks, const TableCardData& card) {
    if (!progressRoot) return;
    engine::GameObject* pooled = ObjectPoolingManager::instance().GetSummonProgress();
    SummonProgress* progress = pooled ? pooled->GetComponent<SummonProgress>() : nullptr;
    if (!progress) return;
    // The pool was given no parent here, unlike for the summon cost, so the object is attached
    // now; its position comes after because it is local to that parent.
    pooled->SetParent(progressRoot, false);
    pooled->SetLocalPosition(localPosition);
    progress->Initialize();
    progress->SetData(spawnTimeTicks, card);
}

}  // namespace krov
