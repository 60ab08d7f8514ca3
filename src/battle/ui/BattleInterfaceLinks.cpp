/*
 * Connects the battle field to the interface widgets without the field knowing their types. Calls
 * about cards find the hand below the given root and pass the request on. Information and warning
 * widgets are created once per request and returned behind small link objects, while summon costs
 * and progress come from the effect pool. Where a root, hand or widget is absent, the call does
 * nothing or returns null.
 */
#include "battle/ui/BattleInterfaceLinks.h"

#include <string>

#include "battle/field/ObjectPoolingManager.h"
#include "battle/ui/SummonFeedback.h"
#include "battle/ui/UserHand.h"
#include "engine/Object.h"
#include "framework/ResourceLoader.h"
#include "lobby/options/GameOptionController.h"
#include "widgets/MultiPurpose.h"

namespace krov {

namespace {
NormalInGameUIUserHand* HandUnder(engine::GameObject* inGameUIRoot) {
    // Searched anew on each call, so no pointer to a hand is kept that could outlive its
    // interface.
    return inGameUIRoot ? inGameUIRoot->GetComponentInChildren<NormalInGameUIUserHand>(true) : nullptr;
}

template <class Widget>
Widget* CreateWidget(const char* path, engine::GameObject* parent) {
    // Without a parent the object is created at the zero position instead.
    engine::GameObject* object = parent ? ResourceLoader::CreatePrefab(path, parent, false)
                                        : ResourceLoader::CreatePrefab(path, engine::Vec3{}, false);
    // Null covers both a prefab that could not be created and one that lacks the widget.
    return object ? object->GetComponent<Widget>() : nullptr;
}

// The widget of a pooled object: the first free one of its kind, or a new one.
template <class Widget>
Widget* Pooled(const char* path, engine::GameObject* parent) {
    // The pool may hand back an object used before, so callers must set position, data and
    // activity themselves.
    engine::GameObject* object = ObjectPoolingManager::instance().GetIngameEffectObject(path, path, parent, false);
    return object ? object->GetComponent<Widget>() : nullptr;
}

class SummonUnitInfoLink final : public BattleFieldInterface::SummonUnitInfo {
public:
    // The link does not own the widget. It holds a Ref and asks it again on each call, so calls
    // after the widget is gone have no effect.
    explicit SummonUnitInfoLink(SummonUnitInfoUI* widget) : _widget(widget) {}
    void SetData(engine::GameObject* target, const CardData* card) override {
        if (SummonUnitInfoUI* widget = _widget.get()) widget->SetData(target, card);
    }
    void SetActive(bool isActive) override {
        if (SummonUnitInfoUI* widget = _widget.get()) widget->gameObject().SetActive(isActive);
    }

private:
    engine::Ref<SummonUnitInfoUI> _widget;
};

class SummonWarningLink final : public BattleFieldInterface::SummonWarning {
public:
    // The krov:: prefix is needed: within this class the bare name would mean the base interface,
    // not the widget.
    explicit SummonWarningLink(krov::SummonWarning* widget) : _widget(widget) {}
    void ActiveWarning(double playTimeSecond) override {
        if (krov::SummonWarning* widget = _widget.get()) widget->ActiveWarning(playTimeSecond);
    }

private:
    engine::Ref<krov::SummonWarning> _widget;
};
}  // namespace

bool BattleInterfaceLinks::IsEmoticonMenuOpen(engine::GameObject*) {
    // The hand offers no emoticon menu, so none is ever open.
    return false;
}

void BattleInterfaceLinks::SetCardPositionToZero(engine::GameObject* inGameUIRoot, const CardData& card) {
    // The card calls from here to SelectCard share this pattern and are dropped silently when
    // there is no hand.
    if (NormalInGameUIUserHand* hand = HandUnder(inGameUIRoot)) hand->SetCardPositionToZero(card);
}

void BattleInterfaceLinks::HideReservationCard(engine::GameObject* inGameUIRoot, const CardData& card) {
    if (NormalInGameUIUserHand* hand = HandUnder(inGameUIRoot)) hand->HideReservationCard(card);
}

void BattleInterfaceLinks::ReservationSummon(engine::GameObject* inGameUIRoot, const CardData& card) {
    if (NormalInGameUIUserHand* hand = HandUnder(inGameUIRoot)) hand->ReservationSummon(card);
}

void BattleInterfaceLinks::ReservationCancel(engine::GameObject* inGameUIRoot, const CardData& card) {
    if (NormalInGameUIUserHand* hand = HandUnder(inGameUIRoot)) hand->ReservationCancel(card);
}

void BattleInterfaceLinks::SelectCard(engine::GameObject* inGameUIRoot, int handIndex) {
    if (NormalInGameUIUserHand* hand = HandUnder(inGameUIRoot)) hand->SelectCard(handIndex);
}

bool BattleInterfaceLinks::IsBattleMapEffectActivated() {
    return GameOptionController::instance().GetSettingBoolean(
        GameOptionController::OptionFlag::BATTLE_MAP_EFFECT_ACTIVATED, false);
}

std::unique_ptr<BattleFieldInterface::SummonUnitInfo> BattleInterfaceLinks::CreateSummonUnitInfo(
    engine::GameObject* progressRoot) {
    SummonUnitInfoUI* widget = CreateWidget<SummonUnitInfoUI>(kSummonUnitInfoPath, progressRoot);
    // Callers have to expect null here, as no link is made without a widget.
    if (!widget) return nullptr;
    widget->Initialize();
    return std::make_unique<SummonUnitInfoLink>(widget);
}

std::unique_ptr<BattleFieldInterface::SummonWarning> BattleInterfaceLinks::CreateSummonWarning(
    engine::GameObject* widgetRoot, int maxCount, int activateTime) {
    krov::SummonWarning* widget = CreateWidget<krov::SummonWarning>(kSummonWarningPath, widgetRoot);
    if (!widget) return nullptr;
    // The limits are set before the link is handed out, so ActiveWarning cannot reach a widget
    // that has not been initialised.
    widget->Initialize(maxCount, activateTime);
    return std::make_unique<SummonWarningLink>(widget);
}

void BattleInterfaceLinks::ShowSummonCost(engine::GameObject* progressRoot, engine::Vec3 localPosition,
                                          int summonCost) {
    ConsumeSummonCost* cost = Pooled<ConsumeSummonCost>(kConsumeSummonCostPath, progressRoot);
    // Leaving here also skips the sound at the end, so a cost that cannot be shown is not heard
    // either.
    if (!cost) return;
    // Resets what the last use of the pooled object may have left, before it becomes visible.
    cost->Initialize();
    cost->gameObject().SetActive(true);
    cost->Play();
    cost->gameObject().SetLocalPosition(localPosition);
    if (UIMultiPurposeObject* text = cost->uiMultiPurposeObject()) {
        // The minus sign is put in front of the number as text: a cost of 3 shows "-3" and a cost
        // of 0 shows "-0".
        text->SetTexts({"-" + std::to_string(summonCost)});
        text->SetUI();
    }
    ResourceLoader::PlayEffectSoundFullPath(kCostUseSound, true, 1, 0, 0, 1);
}

void BattleInterfaceLinks::StartSummonProgress(engine::GameObject* progressRoot, engine::Vec3 localPosition,
                                               int64_t spawnTimeTicks, const TableCardData& card) {
    SummonProgress* progress = Pooled<SummonProgress>(kSummonProgressPath, progressRoot);
    if (!progress) return;
    // Sets the parent before the position, because the position is local and has to be measured
    // from progressRoot.
    progress->gameObject().SetParent(progressRoot, false);
    progress->gameObject().SetLocalPosition(localPosition);
    progress->gameObject().SetActive(true);
    // The widget gets its spawn time and card last, when it is already placed and active.
    progress->SetData(spawnTimeTicks, card);
}

}  // namespace krov
