#pragma once

// What the field roots use of the battle interface's widgets, which belong
// to the area above the field. Optional: the battle interface implements it
// and the client installs it once at start; without it a field still
// builds, draws and summons, and shows none of these widgets.

#include <cstdint>
#include <memory>

#include "engine/Link.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace krov {

class CardData;
class TableCardData;

class BattleFieldInterface : public engine::OptionalLink<BattleFieldInterface, "BattleFieldInterface"> {
public:
    // The info widget (name, level, mana) that follows a summon ghost.
    class SummonUnitInfo {
    public:
        virtual ~SummonUnitInfo() = default;
        // Shown only with both a target and a card.
        virtual void SetData(engine::GameObject* target, const CardData* card) = 0;
        virtual void SetActive(bool isActive) = 0;
    };
    // The middle-line warning for new players.
    class SummonWarning {
    public:
        virtual ~SummonWarning() = default;
        virtual void ActiveWarning(double playTimeSecond) = 0;
    };

    // The hand of cards among the battle interface views under `inGameUIRoot`;
    // each does nothing when the scene has no hand or the card is not in it.
    virtual bool IsEmoticonMenuOpen(engine::GameObject* inGameUIRoot) = 0;
    virtual void SetCardPositionToZero(engine::GameObject* inGameUIRoot, const CardData& card) = 0;
    virtual void HideReservationCard(engine::GameObject* inGameUIRoot, const CardData& card) = 0;
    virtual void ReservationSummon(engine::GameObject* inGameUIRoot, const CardData& card) = 0;
    virtual void ReservationCancel(engine::GameObject* inGameUIRoot, const CardData& card) = 0;
    // Selects a hand card (0 to 3) as if the player touched it.
    virtual void SelectCard(engine::GameObject* inGameUIRoot, int handIndex) = 0;
    // Hurries the wave hand's start directing.
    virtual void WaveHandStartDirectionSkip(engine::GameObject* inGameUIRoot) = 0;

    // The player's choice to show the battle-map effect.
    virtual bool IsBattleMapEffectActivated() = 0;

    // Widgets under the field's progress root (or the scene's widget root).
    virtual std::unique_ptr<SummonUnitInfo> CreateSummonUnitInfo(engine::GameObject* progressRoot) = 0;
    virtual std::unique_ptr<SummonWarning> CreateSummonWarning(engine::GameObject* widgetRoot, int maxCount,
                                                               int activateTime) = 0;
    // "-<cost>" rising over the tile where the player's card was spent.
    virtual void ShowSummonCost(engine::GameObject* progressRoot, engine::Vec3 localPosition, int summonCost) = 0;
    // The progress until the spawn time (battle ticks); hidden when it has passed.
    virtual void StartSummonProgress(engine::GameObject* progressRoot, engine::Vec3 localPosition,
                                     int64_t spawnTimeTicks, const TableCardData& card) = 0;
};

}  // namespace krov
