/*
 * Runs the lobby scene's tier backgrounds, camera moves, deck card units and tier guide character.
 * OnInitialize has to come first, because it finds the scene parts, records the camera's resting
 * position and size, and loads the formation points that the other methods read. Backgrounds, unit
 * views and guides are created on first use and kept in dictionaries, so a later change mostly
 * hides, shows or re-ranks existing objects. Timed work runs in named routine slots, and a slot is
 * stopped before it is started again, so an older run cannot overwrite a newer one. A missing
 * table row or prefab is logged and the method gives up instead of throwing.
 */
#include "lobby/scene/LobbyMain.h"

#include <algorithm>
#include <optional>

#include "battle/objects/views/KrovObjControllerBase.h"
#include "engine/AnimationHash.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/Enum.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "state/CardRecords.h"
#include "state/DeckRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/CardUpgradeTables.h"
#include "tables/battle/LadderTables.h"
#include "tables/battle/UnitTables.h"
#include "tables/core/TableErrors.h"
#include "widgets/effects/AnimationComponents.h"
#include "widgets/effects/DirectingController.h"

namespace krov {

// Hashed once here, so that SetGuideCharacterAnimation can ask a guide whether it has the clip
// before playing it.
const int32_t LobbyMain::ATTACK_ANIMATION_HASH = engine::AnimationNameHash(ATTACK_ANIMATION_NAME);
const int32_t LobbyMain::MOVE_ANIMATION_HASH = engine::AnimationNameHash(MOVE_ANIMATION_NAME);

namespace {
constexpr const char* kUnitResourcePath = "ingameunit/";
constexpr const char* kEffectSoundPath = "effectsound/";
constexpr float kSortingPositionMultiplier = 10000;

void Show(engine::GameObject* object, bool isActive) {
    if (object) object->SetActive(isActive);
}

// The path is used as given: the guide's sound gets kEffectSoundPath put in front by its caller,
// while a card's startUnitSound() is passed on as it stands.
void PlaySound(const std::string& fullPath) { ResourceLoader::PlayEffectSoundFullPath(fullPath, true, 1, 0, 0, 1); }

// A column of the tier's ladder-tier row, or none (logged) for a tier
// without a row, which would otherwise throw out of the lobby's refresh.
std::optional<std::string> TierColumn(const std::string& (*column)(int), LadderTier tier, const char* caller) {
    try {
        // The column returns a reference, which is copied into the optional. Only TableKeyError
        // becomes "none"; other exceptions still reach the caller.
        return column(static_cast<int>(tier));
    } catch (const TableKeyError&) {
        Debug::LogError(std::string("[LobbyMain] ") + caller + ", no ladder tier row. tier= " + EnumName(tier));
        return std::nullopt;
    }
}

float EaseOutSine(float t) { return engine::Evaluate(engine::Ease::EaseOutSine, t); }
}  // namespace

// Either component may be absent on a prefab and is then null, so users of panel() and
// animationControlloer() test them first.
LobbyMain::LobbyBackground::LobbyBackground(engine::GameObject* root)
    : _root(root),
      _animationControlloer(root ? root->GetComponent<AnimationController>() : nullptr),
      _panel(root ? root->GetComponent<engine::UIPanel>() : nullptr) {}

void LobbyMain::OnInitialize() {
    MonoSingleton::OnInitialize();
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    auto part = [&](Parts no) { return PartOf<engine::GameObject>(parts, static_cast<int>(no)); };
    _lobbyRoot = part(Parts::kLobbyRoot);
    _lobbyCharacterParent = part(Parts::kLobbyCharacterParent);
    _lobbyBlurCamera = part(Parts::kLobbyBlurCamera);
    _guideCharacterParent = part(Parts::kGuideParent);
    // The resting position and size are taken here, before a tween can move the camera; the
    // ...ToOrigin methods return to these values. Without a camera part _lobbyCamera stays unset
    // and the camera methods leave the view alone.
    if (engine::GameObject* camera = part(Parts::kLobbyCamera)) {
        _lobbyCamera = camera->GetComponent<engine::Camera>();
        _lobbyCameraOriginPosition = camera->localPosition();
        if (_lobbyCamera) _lobbyCameraOriginOrthographicSize = _lobbyCamera->orthographicSize;
    }
    _formation = LobbyFormationPositions();
}

void LobbyMain::SetLobbyActive(bool isActive) { gameObject().SetActive(isActive); }

// Removes one entry per call, from the front of the list. An entry whose panel is null is still
// erased, so the next call reaches the one behind it.
void LobbyMain::DestroyPrevObject() {
    if (_openLobbyList.empty()) return;
    if (engine::UIPanel* panel = _openLobbyList.front().get()) engine::Engine::Current().Destroy(&panel->gameObject());
    _openLobbyList.erase(_openLobbyList.begin());
    Debug::LogWarning("DestroyObject");
}

// ---- Background ----

void LobbyMain::SetLobbyPrefab(LadderTier tier) {
    Debug::LogWarning("Setting Lobby");
    // Stored before the lookup, so the current tier changes even when the tier has no row and the
    // old background stays.
    _curTier = tier;
    if (auto name = TierColumn(&TableLadderTier::GetLobbyResourcePrefab, tier, "SetLobbyPrefab"))
        SetLobbyBackgroundPrefab(*name);
}

void LobbyMain::SetLobbyBackgroundPrefab(const std::string& name) {
    // Tiers that share a prefab name end here, so the transition does not replay between them.
    if (name == _currentLobbyPrefabName) return;
    auto found = _lobbyBackgroundDictionary.find(name);
    // A background that cannot be made is known before the shown ones are
    // sent back: the scene then stays as it stood.
    engine::GameObject* created = nullptr;
    if (found == _lobbyBackgroundDictionary.end()) {
        created = ResourceLoader::CreatePrefab(LOBBY_PREFAB_PATH + name, _lobbyRoot.get(), false);
        if (!created) {
            Debug::LogError("[LobbyMain] SetLobbyBackgroundPrefab, no background. name= " + name);
            return;
        }
    }
    // Puts the known backgrounds back to depth 0 and finishes their animations, so a transition
    // cut short by a quick change is not left halfway. The loop runs before the new background is
    // added. Going from A to B with C also loaded ends with C at 0, A at 1 and B at 4.
    for (auto& [key, background] : _lobbyBackgroundDictionary) {
        if (background.panel()) background.panel()->depth = 0;
        if (background.animationControlloer()) background.animationControlloer()->SkipAnimation();
    }
    if (created) found = _lobbyBackgroundDictionary.emplace(name, LobbyBackground(created)).first;
    // _currentLobbyPrefabName still holds the old name here, which is why it is only overwritten
    // at the end of the method. For the first background the search finds nothing.
    if (auto previous = _lobbyBackgroundDictionary.find(_currentLobbyPrefabName);
        previous != _lobbyBackgroundDictionary.end() && previous->second.panel())
        previous->second.panel()->depth = 1;
    LobbyBackground& current = found->second;
    if (current.panel()) current.panel()->depth = 4;
    // Follows the shown background and becomes null if that one has no controller;
    // StartLobbyAnimation and StopLobbyAnimation then do nothing.
    _lobbyMapAnimationController = current.animationControlloer();
    if (AnimationController* animation = current.animationControlloer()) {
        // The first background of a scene is shown without its transition.
        if (_lobbyBackgroundDictionary.size() > 1) {
            animation->ResetAnimation();
            animation->StartAnimation();
        } else {
            animation->SkipAnimation();
        }
    }
    _currentLobbyPrefabName = name;
}

void LobbyMain::StartLobbyAnimation() {
    if (_lobbyMapAnimationController) _lobbyMapAnimationController->StartAnimation();
}

void LobbyMain::StopLobbyAnimation() {
    if (_lobbyMapAnimationController) _lobbyMapAnimationController->StopAnimation();
}

// ---- Camera ----

void LobbyMain::SetLobbyCameraPosition(engine::Vec3 position, float time) {
    if (_lobbyCamera)
        if (engine::TweenPosition* tween = engine::TweenPosition::Begin(_lobbyCamera->gameObject(), time, position))
            tween->method = engine::Ease::EaseOutSine;
    Debug::LogWarning("\t\t\tSetLobbyCameraPosition : " + QVPlayerPrefs::FloatText(position.y));
}

void LobbyMain::SetLobbyCameraPositionToOrigin(float time) { SetLobbyCameraPosition(_lobbyCameraOriginPosition, time); }

void LobbyMain::SetLobbyCameraOrthographicSize(float size, float time) {
    if (!_lobbyCamera) return;
    // Only one routine may write the size. The new one starts from the size the camera has now, so
    // interrupting a zoom carries on without a jump.
    StopRoutine(kSizeRoutine);
    StartRoutine(TweenOrthographicSize(_lobbyCamera->orthographicSize, size, time), kSizeRoutine);
}

void LobbyMain::SetLobbyCameraOrthographicSizeToOrigin(float time) {
    SetLobbyCameraOrthographicSize(_lobbyCameraOriginOrthographicSize, time);
}

engine::Routine LobbyMain::TweenOrthographicSize(float from, float to, float time) {
    // Going from 10 to 6, half the time gives 10 - 4 * 0.707, about 7.17. With a time of 0 the
    // body never runs, so there is no division by zero and the target is set at once.
    for (float elapsed = 0; elapsed < time; elapsed += engine::Engine::Current().deltaTime()) {
        if (_lobbyCamera) _lobbyCamera->orthographicSize = from + (to - from) * EaseOutSine(elapsed / time);
        co_await engine::NextFrame();
    }
    // The loop stops before the eased value is sure to have reached 1, so the exact target is
    // written here.
    if (_lobbyCamera) _lobbyCamera->orthographicSize = to;
}

void LobbyMain::SetActiveBlurCamera(bool isActive) { Show(_lobbyBlurCamera.get(), isActive); }

void LobbyMain::ShakeCam() {
    if (_lobbyCamera) engine::TweenPunch::PunchPosition(_lobbyCamera->gameObject(), engine::Vec3(0, 5, 0), kShakeSeconds);
}

engine::Routine LobbyMain::ShakeCamLater() {
    co_await engine::WaitSeconds(kShakeDelay);
    ShakeCam();
}

// ---- Units ----

int LobbyMain::ChooseDeckUnitCard() const {
    // Gathers the table numbers of the deck's cards that summon a unit. No user data, no deck, an
    // unknown card or a deck without unit cards all lead to the default card.
    const StorageUser& user = StorageUser::instance();
    const auto me = user.userData();
    const auto deck = me && me->privateUserData() ? me->privateUserData()->currentDeckData() : nullptr;
    std::vector<int> unitCards;
    if (deck)
        for (uint64_t cardNo : deck->cardUnitNoList()) {
            const auto card = user.GetCardData(cardNo);
            const TableCardData* row = card ? card->cardTableData() : nullptr;
            if (row && row->unitSummonType() == UnitSummonType::Unit) unitCards.push_back(row->no());
        }
    if (unitCards.empty()) return DEFAULT_LOBBY_CARD_TABLE_NO;
    const int count = static_cast<int>(unitCards.size());
    // The remainder keeps the index within the list: with 3 cards a draw of 17 gives index 2. The
    // empty check above also keeps count from being 0 here.
    return unitCards[static_cast<size_t>(engine::Engine::Current().random().Range(0, 10 * count) % count)];
}

void LobbyMain::SetLobbyUnit(int cardTableNo) {
    _prelobbyCardTableNo = _curlobbyCardTableNo;
    _curlobbyCardTableNo = cardTableNo;
    int chosen = cardTableNo;
    // Card 0 means "pick one from the deck". The pick is stored as the current number, while
    // cardTableNo itself stays 0 for the comparison at the end.
    if (cardTableNo == 0) {
        chosen = ChooseDeckUnitCard();
        _curlobbyCardTableNo = chosen;
    }
    _lobbyCurrentCardTableData = TableCard::GetData(chosen);
    const TableCardData* card = _lobbyCurrentCardTableData;
    // Returns before anything is hidden, so the units already on stage stay there.
    if (!card || card->unitSummonType() != UnitSummonType::Unit) return;
    // Has to come before the loop: the new card may reuse views of the old one, and hiding them
    // afterwards would take them off the stage again.
    ClearInGameUnit();
    const auto& units = card->unitLinkList();
    const int n = static_cast<int>(units.size());
    // Formations are keyed by unit count: a card with three units takes the points stored under 3,
    // one point per index.
    auto formation = _formation.find(n);
    for (int i = 0; i < n; ++i) {
        const TableUnitData* unit = TableUnit::GetData(units[static_cast<size_t>(i)]);
        if (!unit || formation == _formation.end() || static_cast<size_t>(i) >= formation->second.size()) {
            Debug::LogError("[LobbyMain] SetLobbyUnit, no unit or formation point. card= " + std::to_string(chosen) +
                            " index= " + std::to_string(i));
            // Units placed before the failing one stay visible, and the camera shake below is
            // skipped.
            return;
        }
        KrovObjControllerBase* view = GetObjController(*unit, i);
        if (!view) return;
        view->gameObject().SetLocalPosition(formation->second[static_cast<size_t>(i)]);
        view->gameObject().SetLocalScale(engine::Vec3::One() * unit->resourceSizeControl());
        view->gameObject().SetActive(true);
        view->OnAnimation(UnitState::Move);
        _currentActiveObjControllerList.emplace_back(view);
    }
    // The stored number is never 0, so asking for card 0 always shakes.
    if (cardTableNo != _prelobbyCardTableNo) {
        // Drops a shake that is still waiting, so quick card changes end in one shake, counted
        // from the last change.
        StopRoutine(kShakeRoutine);
        StartRoutine(ShakeCamLater(), kShakeRoutine);
    }
}

KrovObjControllerBase* LobbyMain::GetObjController(const TableUnitData& unit, int index) {
    // The index is part of the key because a card may link the same unit more than once, and each
    // place needs its own view. Unit 105 at index 2 becomes "1052".
    const std::string key = std::to_string(unit.no()) + std::to_string(index);
    auto found = _inGameObjControllerDictionary.find(key);
    // An entry whose view is gone counts as not found; a new view is made and replaces it below.
    if (found != _inGameObjControllerDictionary.end() && found->second) return found->second.get();
    engine::GameObject* created =
        ResourceLoader::CreatePrefab(kUnitResourcePath + unit.resourceName(), _lobbyCharacterParent.get(), true);
    auto* view = created ? created->GetComponent<KrovObjControllerBase>() : nullptr;
    if (!view) {
        Debug::LogError("[LobbyMain] GetObjController, no unit view. resource= " + unit.resourceName());
        return nullptr;
    }
    view->SetUp();
    if (DirectingController* directing = view->directingController()) {
        // A negative number means the layer name is unknown, and the renderers then keep the layer
        // of their prefab.
        const int layer = engine::Engine::Current().layers().NameToLayer("LobbyLayer");
        if (layer >= 0) directing->SetLayerAllRenderer(layer);
        directing->SetSortingPositionMultipleValue(kSortingPositionMultiplier);
    }
    _inGameObjControllerDictionary[key] = view;
    return view;
}

void LobbyMain::ClearInGameUnit() {
    // The views are hidden, not destroyed. Their dictionary entries remain, and GetObjController
    // hands them out again.
    SetActiveAllInGameUnit(false);
    _currentActiveObjControllerList.clear();
}

// Reaches every view made so far, including those of earlier cards, so passing true would bring
// out more than the current card's units.
void LobbyMain::SetActiveAllInGameUnit(bool isActive) {
    for (auto& [key, view] : _inGameObjControllerDictionary)
        if (view) view->gameObject().SetActive(isActive);
}

void LobbyMain::SetLobbyUnitState(UnitState state) {
    // None and Idle are ignored: background and units go on with what they were doing.
    if (state == UnitState::None || state == UnitState::Idle) return;
    // The background scrolls only while the units move; any other state that gets here stops it.
    if (state == UnitState::Move)
        StartLobbyAnimation();
    else
        StopLobbyAnimation();
    for (auto& view : _currentActiveObjControllerList)
        if (view) view->OnAnimation(state);
    if (state == UnitState::Attack && _lobbyCurrentCardTableData) PlaySound(_lobbyCurrentCardTableData->startUnitSound());
}

float LobbyMain::GetAttackAnimationTime() const {
    if (!_lobbyCurrentCardTableData) return 0;
    float longest = 0;
    for (int unitNo : _lobbyCurrentCardTableData->unitLinkList())
        if (const TableUnitData* unit = TableUnit::GetData(unitNo)) longest = std::max(longest, unit->attackSpeed());
    return longest;
}

// Switches the parent, so the views keep their own active flags and reappear as they were.
void LobbyMain::SetLobbyUnitActive(bool isActive) { Show(_lobbyCharacterParent.get(), isActive); }

// ---- Guide character ----

void LobbyMain::SetGuideCharacter(LadderTier tier) {
    // Cleared first, so that a failure further down leaves no guide from the previous tier to
    // animate.
    _currentActiveGuideCharacterController.reset();
    for (auto& [key, guide] : _tierGuideUnitDictionary)
        if (guide) guide->gameObject().SetActive(false);
    // A tier whose prefab or controller could not be made is stored as null and is not tried
    // again. A tier without a row is not stored, so each call looks it up and logs it anew.
    if (!_tierGuideUnitDictionary.contains(tier))
        if (auto guide = TierColumn(&TableLadderTier::GetLobbyGuideCharacter, tier, "SetGuideCharacter")) {
            engine::GameObject* created =
                ResourceLoader::CreatePrefab(kUnitResourcePath + *guide, _guideCharacterParent.get(), true);
            _tierGuideUnitDictionary[tier] = created ? created->GetComponent<KrovObjControllerBase>() : nullptr;
            _tierGuideUnitSoundNameList[tier] =
                TierColumn(&TableLadderTier::GetGuideCharacterSound, tier, "SetGuideCharacter").value_or("");
        }
    if (auto it = _tierGuideUnitDictionary.find(tier); it != _tierGuideUnitDictionary.end())
        _currentActiveGuideCharacterController = it->second;
    if (!_currentActiveGuideCharacterController) {
        Debug::LogErrorWithAdditionalData("[LobbyMain] SetLobbyPrefab, _currentActiveGuideCharacterController is null. tier= ",
                                          EnumName(_curTier));
        return;
    }
    _currentActiveGuideCharacterController->gameObject().SetActive(true);
    _currentActiveGuideCharacterController->OnAnimation(UnitState::Idle);
}

void LobbyMain::OnGuideCharacterSound(LadderTier tier) {
    // Nothing is played while the guide's parent is switched off.
    if (!_guideCharacterParent || !_guideCharacterParent->activeSelf()) return;
    if (auto sound = _tierGuideUnitSoundNameList.find(tier); sound != _tierGuideUnitSoundNameList.end())
        PlaySound(kEffectSoundPath + sound->second);
    // Without this, the return to idle left over from an earlier call could cut short the
    // animation about to start.
    StopRoutine(kGuideIdleRoutine);
    if (!_currentActiveGuideCharacterController) return;
    // An even draw tries the attack first, an odd one the move.
    const bool attackFirst = engine::Engine::Current().random().Range(0, 100) % 2 == 0;
    const UnitState first = attackFirst ? UnitState::Attack : UnitState::Move;
    const UnitState second = attackFirst ? UnitState::Move : UnitState::Attack;
    UnitState played = first;
    // A guide may lack one of the two clips, in which case the other is tried. With neither, it
    // keeps its present animation.
    if (!SetGuideCharacterAnimation(first)) {
        if (!SetGuideCharacterAnimation(second)) return;
        played = second;
    }
    // Only the move gets a timed return to idle; no timer is started after an attack.
    if (played == UnitState::Move) StartRoutine(GuideToIdleAfterMove(), kGuideIdleRoutine);
}

engine::Routine LobbyMain::GuideToIdleAfterMove() {
    // The move's clip is known once this frame's animation has been set.
    co_await engine::WaitForEndOfFrame();
    // The guide is read after the wait, since it may have been changed or cleared by then; without
    // one the play time is 0.
    const float playTime =
        _currentActiveGuideCharacterController ? _currentActiveGuideCharacterController->GetCurrentAnimationPlayTime() : 0;
    co_await engine::WaitSeconds(playTime);
    // Acts on whichever guide is current by now. One brought out during the wait was already set
    // to idle by SetGuideCharacter.
    SetGuideCharacterToIdle();
}

bool LobbyMain::SetGuideCharacterAnimation(UnitState state) {
    KrovObjControllerBase* guide = _currentActiveGuideCharacterController.get();
    if (!guide || (state != UnitState::Move && state != UnitState::Attack)) return false;
    // Returning false leaves the running animation untouched, which lets OnGuideCharacterSound try
    // the other state.
    if (!guide->HasAnimationHash(state == UnitState::Move ? MOVE_ANIMATION_HASH : ATTACK_ANIMATION_HASH, 0)) return false;
    guide->OnAnimation(state);
    return true;
}

void LobbyMain::SetGuideCharacterToIdle() {
    if (_currentActiveGuideCharacterController) _currentActiveGuideCharacterController->OnAnimation(UnitState::Idle);
}

}  // namespace krov
