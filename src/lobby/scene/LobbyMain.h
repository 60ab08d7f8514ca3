/*
 * Declares the one object that holds the lobby scene's state between view changes: callers pass a
 * tier, a prefab name, a card number or a camera target, and the class remembers which choice is
 * current. Maps keyed by name or by tier hold what has been created, and separate current fields
 * mark the entries in use. Camera moves and zooms take a time and have matching calls back to a
 * stored origin, while timed work such as the shake and the zoom runs as engine routines. Set-up
 * hangs on OnInitialize, which overrides the singleton base.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/MonoSingleton.h"

namespace engine {
class Camera;
class UIPanel;
}  // namespace engine

namespace krov {

// Forward declarations are enough for the pointers and references below. A source file that calls
// members of these types must include their own headers.
class AnimationController;
class KrovObjControllerBase;
class TableCardData;
class TableUnitData;
// An enum can be declared ahead of its enumerators because its base type is given here. The base
// must stay the same as in the full definition, or the two declarations conflict.
enum class LadderTier : int;
enum class UnitState : int;

// The scene behind the lobby's menus: the background of the player's tier,
// a squad of one card's battle units standing in formation, a guide
// character per tier, and the lobby camera that the views move and zoom.
// Backgrounds, units and guides are made on first use and kept for the scene.
class LobbyMain final : public MonoSingleton<LobbyMain> {
public:
    // The numbers are spelled out and leave gaps, so a new part can be added without shifting the
    // value of an existing one.
    enum class Parts : int {
        kLobbyRoot = 1, kLobbyCharacterParent = 2, kLobbyCamera = 10, kLobbyBlurCamera = 11, kGuideParent = 20
    };
    static constexpr int DEFAULT_LOBBY_CARD_TABLE_NO = 9;
    static constexpr const char* ATTACK_ANIMATION_NAME = "attack";
    static constexpr const char* MOVE_ANIMATION_NAME = "move";
    // Declared without a value, so both hashes need a definition in one source file. Each should
    // be kept in step with the name string above it.
    static const int32_t ATTACK_ANIMATION_HASH;
    static const int32_t MOVE_ANIMATION_HASH;
    static constexpr float kShakeDelay = 0.1f;
    static constexpr float kShakeSeconds = 0.2f;

    // A created background: its root, animation and panel.
    class LobbyBackground {
    public:
        // Explicit, so that a bare object pointer does not turn into a background by accident, for
        // instance in a map insertion.
        explicit LobbyBackground(engine::GameObject* root);
        engine::GameObject* root() const { return _root.get(); }
        AnimationController* animationControlloer() const { return _animationControlloer.get(); }
        engine::UIPanel* panel() const { return _panel.get(); }

    private:
        engine::Ref<engine::GameObject> _root;
        engine::Ref<AnimationController> _animationControlloer;
        engine::Ref<engine::UIPanel> _panel;
    };

    void SetLobbyActive(bool isActive);
    void SetLobbyPrefab(LadderTier tier);
    void SetLobbyBackgroundPrefab(const std::string& name);
    void StartLobbyAnimation();
    void StopLobbyAnimation();

    void SetLobbyCameraPosition(engine::Vec3 position, float time);
    void SetLobbyCameraPositionToOrigin(float time);
    void SetLobbyCameraOrthographicSize(float size, float time);
    void SetLobbyCameraOrthographicSizeToOrigin(float time);
    void SetActiveBlurCamera(bool isActive);
    void ShakeCam();

    // Card 0 picks a unit card of the current deck at random, else card 9.
    void SetLobbyUnit(int cardTableNo);
    void SetLobbyUnitState(UnitState state);
    void SetLobbyUnitActive(bool isActive);
    void ClearInGameUnit();
    void SetActiveAllInGameUnit(bool isActive);
    KrovObjControllerBase* GetObjController(const TableUnitData& unit, int index);
    float GetAttackAnimationTime() const;

    void SetGuideCharacter(LadderTier tier);
    void OnGuideCharacterSound(LadderTier tier);
    bool SetGuideCharacterAnimation(UnitState state);
    void SetGuideCharacterToIdle();
    void SetActiveGuideUnit(bool /*isActive*/) {}
    // Destroys the oldest panel opened over the lobby; nothing opens one yet.
    void DestroyPrevObject();

    LadderTier curTier() const { return _curTier; }
    // Null until a card has been set, because the field starts as nullptr, so callers have to test
    // the result.
    const TableCardData* lobbyCurrentCardTableData() const { return _lobbyCurrentCardTableData; }
    engine::GameObject* lobbyCharacterParent() const { return _lobbyCharacterParent.get(); }
    engine::Camera* lobbyCamera() const { return _lobbyCamera.get(); }
    engine::Vec3 lobbyCameraOriginPosition() const { return _lobbyCameraOriginPosition; }
    // Hands out the live list, not a copy. A call that changes the squad while a caller loops over
    // it can invalidate the loop's iterators.
    const std::vector<engine::Ref<KrovObjControllerBase>>& currentActiveObjControllerList() const {
        return _currentActiveObjControllerList;
    }
    const std::map<std::string, LobbyBackground>& lobbyBackgroundDictionary() const { return _lobbyBackgroundDictionary; }

protected:
    void OnInitialize() override;

private:
    static constexpr const char* kShakeRoutine = "ShakeCamLater";
    static constexpr const char* kSizeRoutine = "CameraOrthographicSize";
    static constexpr const char* kGuideIdleRoutine = "GuideCharacterToIdle";
    int ChooseDeckUnitCard() const;
    engine::Routine ShakeCamLater();
    // The parameters are plain floats taken by value, so the routine keeps its own copies across
    // frames and the caller's variables may go out of scope.
    engine::Routine TweenOrthographicSize(float from, float to, float time);
    engine::Routine GuideToIdleAfterMove();

    // A const member that is not static: the object carries its own string, and the class cannot
    // be copy-assigned.
    const std::string LOBBY_PREFAB_PATH = "LobbyPrefab/";
    engine::Ref<engine::GameObject> _lobbyRoot;
    engine::Ref<engine::GameObject> _lobbyCharacterParent;
    engine::Ref<engine::Camera> _lobbyCamera;
    engine::Ref<engine::GameObject> _lobbyBlurCamera;
    engine::Ref<engine::GameObject> _guideCharacterParent;

    std::map<int, std::vector<engine::Vec3>> _formation;
    engine::Vec3 _lobbyCameraOriginPosition;
    float _lobbyCameraOriginOrthographicSize = 360;
    std::string _currentLobbyPrefabName;
    std::map<std::string, LobbyBackground> _lobbyBackgroundDictionary;
    engine::Ref<AnimationController> _lobbyMapAnimationController;
    // The braces give the tier the value 0. No enumerator can be named here, since the enum is
    // only declared above and not defined.
    LadderTier _curTier{};

    const TableCardData* _lobbyCurrentCardTableData = nullptr;
    // Both numbers start at 0, which cannot stand for a real card because SetLobbyUnit takes 0 as
    // the request to pick one.
    int _prelobbyCardTableNo = 0;
    int _curlobbyCardTableNo = 0;
    std::map<std::string, engine::Ref<KrovObjControllerBase>> _inGameObjControllerDictionary;
    std::vector<engine::Ref<KrovObjControllerBase>> _currentActiveObjControllerList;

    std::map<LadderTier, engine::Ref<KrovObjControllerBase>> _tierGuideUnitDictionary;
    std::map<LadderTier, std::string> _tierGuideUnitSoundNameList;
    engine::Ref<KrovObjControllerBase> _currentActiveGuideCharacterController;

    std::vector<engine::Ref<engine::UIPanel>> _openLobbyList;
};

}  // namespace krov
