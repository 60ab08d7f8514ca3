/*
 * Keeps two mirrored hands in step with the replay. InitUI binds each side's parts and makes its
 * cards; after that UpdateUserHand polls the manager's flags, the users' mana and the decks'
 * change marks, and starts the matching effects. Both sides run through the same methods, which
 * take a Side of references to that side's fields. InitSide must run before InitDeckData, because
 * the first ordering fills the cards it made. Flags and change marks are lowered here once
 * handled, so one event is shown once.
 */
#include "replay/ReplayInGameUIUserHand.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "battle/field/BattleManagerBase.h"
#include "engine/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "widgets/InGameCard.h"

namespace krov {

namespace {

// Offsets are in the local units of the card's parent, times in seconds.
constexpr float kUsedCardDrop = 300;
constexpr float kUsedCardRiseTime = 0.2f;
constexpr float kNextCardShift = 800;
constexpr float kNextCardSlideTime = 0.3f;
constexpr float kSlideDelay = 1;
constexpr float kReturnManaStep = 0.5f;

// Moves an object from an offset of its place back to it, after a delay.
// The place is where it was made: a card played while the last one still
// slides starts from its place again, not from where the slide has got to.
void SlideBack(engine::GameObject& object, engine::Vec3 place, engine::Vec3 offset, float duration, float delay) {
    // With a place of (10, 0, 0) and an offset of (0, -300, 0) the object waits at (10, -300, 0)
    // and ends at (10, 0, 0). The start is set on the object as well as on the tween, because the
    // card has to be seen at the offset during the delay.
    const engine::Vec3 from{place.x + offset.x, place.y + offset.y, place.z + offset.z};
    object.SetLocalPosition(from);
    engine::TweenPosition* tween = engine::TweenPosition::Begin(object, duration, place);
    tween->from = from;
    tween->delay = delay;
    tween->ResetToBeginning();
}

// Null when the prefab cannot be made or carries no InGameCard, so callers test the result before
// they store or use it.
InGameCard* MakeCard(engine::GameObject* parent) {
    engine::GameObject* object = ResourceLoader::CreatePrefab(std::string(QVConst::SUMMON_CARD_PREFAB), parent, false);
    InGameCard* card = object ? object->GetComponent<InGameCard>() : nullptr;
    if (card) card->SetCostActive(false);
    return card;
}

// Only the first user of a list counts, so each side shows one player. A list that is not empty
// must have a non-null first entry.
std::shared_ptr<InGameUserData> FirstUser(const StorageBattle::UserList* users) {
    if (!users || users->empty()) return nullptr;
    return users->front()->inGameUserData();
}

}  // namespace

// The values bind to the fields of Side by position. The last two are both int&, so swapping them
// would still compile and mix up the old and the new mana. Because the members are references, a
// Side passed by value still writes to this widget, and it must not outlive it.
ReplayInGameUIUserHand::Side ReplayInGameUIUserHand::allies() {
    return {_alliesReturnManaParent, _alliesMana,           _alliesManaGauge,
            _alliesDeckData,         _alliesCardParentList, _alliesUnitCards,
            _alliesNextCardParent,   _alliesNextCard,       _alliesCardPlaces,
            _alliesPrevMana,         _alliesCurMana};
}

ReplayInGameUIUserHand::Side ReplayInGameUIUserHand::enemies() {
    return {_enemiesReturnManaParent, _enemiesMana,           _enemiesManaGauge,
            _enemiesDeckData,         _enemiesCardParentList, _enemiesUnitCards,
            _enemiesNextCardParent,   _enemiesNextCard,       _enemiesCardPlaces,
            _enemiesPrevMana,         _enemiesCurMana};
}

void ReplayInGameUIUserHand::InitUI() {
    InGameUIUserHandBase::InitUI();
    InitSide(allies(), AddParts::AlliesReturnManaParent, AddParts::AlliesManaLabel, AddParts::AlliesManaGauge,
             AddParts::AlliesCardsParent, AddParts::AlliesNextCardParent);
    InitSide(enemies(), AddParts::EnemiesReturnManaParent, AddParts::EnemiesManaLabel, AddParts::EnemiesManaGauge,
             AddParts::EnemiesCardsParent, AddParts::EnemiesNextCardParent);
    InitDeckData();
    // The mana counters start at 0 and UpdateMana skips an unchanged value, so a side that begins
    // with no mana would get no text from there.
    for (engine::UILabel* label : {_alliesMana, _enemiesMana})
        if (label) label->SetText("0");
}

void ReplayInGameUIUserHand::InitSide(Side side, AddParts returnParent, AddParts label, AddParts gauge,
                                      AddParts cards, AddParts next) {
    const auto& parts = panelParts();
    const auto part = [&parts](AddParts number) { return PartOf<engine::GameObject>(parts, static_cast<int>(number)); };
    side.returnManaParent = part(returnParent);
    side.mana = PartOf<engine::UILabel>(parts, static_cast<int>(label));
    side.manaGauge = PartOf<engine::UISprite>(parts, static_cast<int>(gauge));
    if (engine::GameObject* row = part(cards)) side.cardParentList = TREE::GetChildList<engine::GameObject>(row);
    for (int slot = 0; slot < kHandSlotCount; ++slot) {
        // Past the number of anchors a card goes under the widget itself.
        engine::GameObject* anchor = static_cast<int>(side.cardParentList.size()) > slot
                                         ? PartOf<engine::GameObject>(side.cardParentList, slot)
                                         : nullptr;
        // A slot whose card cannot be made gets no entry, so unitCards can hold fewer than four
        // cards and is read by key, not by count.
        if (InGameCard* card = MakeCard(anchor ? anchor : &gameObject())) {
            side.unitCards.emplace(slot, card);
            // The place is read now, before a slide has moved the card. SlideUsedCard looks it up
            // with at(), which throws for a missing entry, so a card that is to slide must be
            // recorded here.
            side.cardPlaces.emplace(&card->gameObject(), card->gameObject().localPosition());
        }
    }
    side.nextCardParent = part(next);
    side.nextCard = MakeCard(side.nextCardParent);
    if (side.nextCard)
        side.cardPlaces.emplace(&side.nextCard->gameObject(), side.nextCard->gameObject().localPosition());
}

// The decks are kept from here on, while UpdateUserHand looks the users up anew for their mana. A
// side without a user gets a null deck, which ReorderHand and SlideUsedCard skip.
void ReplayInGameUIUserHand::InitDeckData() {
    StorageBattle& battle = StorageBattle::instance();
    const auto alliesUser = FirstUser(battle.GetAlliesUserList());
    const auto enemiesUser = FirstUser(battle.GetEnemiesList());
    _alliesDeckData = alliesUser ? alliesUser->inGameDeckData() : nullptr;
    _enemiesDeckData = enemiesUser ? enemiesUser->inGameDeckData() : nullptr;
    AlliesDeckReorderHand();
    EnemiesDeckReorderHand();
}

void ReplayInGameUIUserHand::ReorderHand(Side side) {
    if (!side.deckData) return;
    const auto show = [](InGameCard* card, const std::shared_ptr<CardSlotData>& slot) {
        if (card && slot) card->SetData(slot->mainCard(), slot, nullptr);
    };
    // Positions 0 to 3 are the hand; position 4, which equals kHandSlotCount, is the next card.
    for (const auto& [position, card] : side.unitCards) {
        const auto slot = side.deckData->GetCardBySlotInOrderDeck(position);
        // Slots are compared by identity, so a card is filled again only when its position holds
        // another slot object. A position that has become empty keeps its old card, since show
        // ignores a null slot.
        if (card && slot != card->cardSlotData()) show(card, slot);
    }
    // The next card is drawn every time; a deck of four has none.
    show(side.nextCard, side.deckData->GetCardBySlotInOrderDeck(kHandSlotCount));
}

void ReplayInGameUIUserHand::UpdateUserHand(BattleManagerBase& manager) {
    // The flag is lowered right after the routine starts; left up, it would start another effect
    // at the next update.
    if (manager.IsAlliesManaReturnEffectOn()) {
        StartRoutine(AlliesReturnManaAction());
        manager.setIsAlliesManaReturnEffectOn(false);
    }
    if (manager.IsEnemiesManaReturnEffectOn()) {
        StartRoutine(EnemiesReturnManaAction());
        manager.setIsEnemiesManaReturnEffectOn(false);
    }
    StorageBattle& battle = StorageBattle::instance();
    if (const auto alliesUser = FirstUser(battle.GetAlliesUserList())) UpdateMana(allies(), alliesUser->mana(), true);
    if (const auto enemiesUser = FirstUser(battle.GetEnemiesList())) UpdateMana(enemies(), enemiesUser->mana(), false);
    // The signs mirror the two sides: the allies' next card starts 800 below its place in x, the
    // enemies' 800 above.
    SlideUsedCard(allies(), -kNextCardShift);
    SlideUsedCard(enemies(), kNextCardShift);
}

void ReplayInGameUIUserHand::UpdateMana(Side side, float mana, bool isAllies) {
    // A replay file may record any finite mana: a whole number past an int's
    // range is shown as the largest, never converted out of range.
    constexpr float kFirstPastInt = 2147483648.0f;
    // 7.9 becomes 7 and -2.5 becomes 0; a NaN fails the comparison with 0 and is shown as 0 as
    // well.
    const float whole = std::trunc(mana);
    side.curMana = whole > 0 ? (whole < kFirstPastInt ? static_cast<int>(whole) : std::numeric_limits<int>::max()) : 0;
    // Whole numbers are compared, so mana that creeps from 3.2 to 3.8 touches neither the label
    // nor the gauge.
    if (side.curMana == side.prevMana) return;
    if (side.mana) side.mana->SetText(std::to_string(side.curMana));
    side.prevMana = side.curMana;
    const float ratio = static_cast<float>(side.curMana) / _maxMana;
    const char* routine = isAllies ? kAlliesGaugeRoutine : kEnemiesGaugeRoutine;
    // Two routines writing the same fillAmount would pull against each other, so the running one
    // is stopped by name first. Each side has its own name, which leaves the other side's gauge
    // moving.
    StopRoutine(routine);
    StartRoutine(isAllies ? AlliesManaGuageDirection(ratio) : EnemiesManaGuageDirection(ratio), routine);
}

engine::Routine ReplayInGameUIUserHand::AlliesManaGuageDirection(float targetRatio) {
    return ManaGuageDirection(_alliesManaGauge, targetRatio);
}

engine::Routine ReplayInGameUIUserHand::EnemiesManaGuageDirection(float targetRatio) {
    return ManaGuageDirection(_enemiesManaGauge, targetRatio);
}

engine::Routine ReplayInGameUIUserHand::AlliesReturnManaAction() {
    return ReturnManaAction(_alliesReturnManaParent, _alliesReturnManaEffectObjList);
}

engine::Routine ReplayInGameUIUserHand::EnemiesReturnManaAction() {
    return ReturnManaAction(_enemiesReturnManaParent, _enemiesReturnManaEffectObjList);
}

void ReplayInGameUIUserHand::SlideUsedCard(Side side, float nextFromX) {
    if (!side.deckData || !side.deckData->isDeckChanged()) return;
    // The hand is reordered before the slide, so the rising card already shows what now fills the
    // used position.
    ReorderHand(side);
    // When the order names no card in the hand, find gives end() and only the next card slides.
    const auto used = side.unitCards.find(side.deckData->curHandOrder());
    const auto slide = [&side](InGameCard* card, engine::Vec3 offset, float duration) {
        engine::GameObject& object = card->gameObject();
        SlideBack(object, side.cardPlaces.at(&object), offset, duration, kSlideDelay);
    };
    if (used != side.unitCards.end() && used->second) slide(used->second, {0, -kUsedCardDrop, 0}, kUsedCardRiseTime);
    if (side.nextCard) slide(side.nextCard, {nextFromX, 0, 0}, kNextCardSlideTime);
    // The mark and the order are reset only after the order has been read above; a mark left up
    // would play the same slide again at the next update.
    side.deckData->setIsDeckChanged(false);
    side.deckData->ResetCurHandOrder();
}

// Swings the fill through three goals, targetRatio + 2v, targetRatio - v and targetRatio, with v
// being FILTER_GAUGE_DIRECTION_VALUE; the first phase is twice as long as each of the others.
engine::Routine ReplayInGameUIUserHand::ManaGuageDirection(engine::UISprite* gauge, float targetRatio) {
    if (!gauge) co_return;
    // Overshoot, rebound, settle.
    const std::pair<float, float> phases[] = {{targetRatio + 2 * FILTER_GAUGE_DIRECTION_VALUE, 2 * FILTER_GAUGE_DIRECTION_TIME},
                                              {targetRatio - FILTER_GAUGE_DIRECTION_VALUE, FILTER_GAUGE_DIRECTION_TIME},
                                              {targetRatio, FILTER_GAUGE_DIRECTION_TIME}};
    size_t phase = 0;
    float time = 0;
    // The first move is made in the frame the routine starts in.
    while (true) {
        // A phase ends at the first frame that begins past its length; that
        // frame already moves toward the next goal.
        if (time >= phases[phase].second) {
            time = 0;
            // Leaving here keeps phases[phase] below from reading past the last entry.
            if (++phase == std::size(phases)) break;
        }
        time += engine::Engine::Current().deltaTime();
        const auto [goal, length] = phases[phase];
        // Covers a growing share of the gap that is left: with a length of 0.3 and a time of 0.1
        // it is a third. The cap of 1 makes a long frame land on the goal instead of beyond it.
        gauge->fillAmount += (goal - gauge->fillAmount) * std::min(1.0f, time / length);
        co_await engine::NextFrame();
    }
    // A phase's last step runs with a full share, so this mostly clears the rounding left by the
    // additions.
    gauge->fillAmount = targetRatio;
}

engine::Routine ReplayInGameUIUserHand::ReturnManaAction(engine::GameObject* returnManaParent,
                                                         std::vector<engine::GameObject*>& pool) {
    co_await engine::WaitSeconds(kReturnManaStep);
    // The search comes after the wait, so an effect that another run has switched off in the
    // meantime can be used again. The pool grows only when all its effects are active.
    const auto idle = std::find_if(pool.begin(), pool.end(), [](engine::GameObject* effect) { return !effect->activeSelf(); });
    engine::GameObject* effect = idle == pool.end() ? nullptr : *idle;
    if (!effect) {
        effect = ResourceLoader::CreatePrefab(std::string(QVConst::UI_RETURN_MANA_RESOURCE_PATH), returnManaParent,
                                              false);
        if (!effect) co_return;
        pool.push_back(effect);
    }
    // Being active is what marks an effect as taken. No wait lies between the search and this
    // call, so two runs cannot pick the same one.
    effect->SetActive(true);
    ResourceLoader::PlayEffectSoundFullPath(std::string(QVConst::RETURN_MANA_EFFECT_SOUND_PATH), true, 1, 0, 0, 1);
    co_await engine::WaitSeconds(kReturnManaStep);
    // Switching the effect off is also what gives it back to the pool.
    effect->SetActive(false);
}

}  // namespace krov
