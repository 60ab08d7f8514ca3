#pragma once

#include "battle/field/BattleFieldInterface.h"
#include "engine/Object.h"

namespace krov {

class InGameUIUserHandBase;

// The battle interface's side of the field roots: the hand of cards, the
// widgets that follow a summon and the map-effect option.
class BattleFieldWidgets : public BattleFieldInterface {
public:
    bool IsEmoticonMenuOpen(engine::GameObject* inGameUIRoot) override;
    void SetCardPositionToZero(engine::GameObject* inGameUIRoot, const CardData& card) override;
    void HideReservationCard(engine::GameObject* inGameUIRoot, const CardData& card) override;
    void ReservationSummon(engine::GameObject* inGameUIRoot, const CardData& card) override;
    void ReservationCancel(engine::GameObject* inGameUIRoot, const CardData& card) override;
    void SelectCard(engine::GameObject* inGameUIRoot, int handIndex) override;
    void WaveHandStartDirectionSkip(engine::GameObject* inGameUIRoot) override;
    bool IsBattleMapEffectActivated() override;
    std::unique_ptr<SummonUnitInfo> CreateSummonUnitInfo(engine::GameObject* progressRoot) override;
    std::unique_ptr<SummonWarning> CreateSummonWarning(engine::GameObject* widgetRoot, int maxCount,
                                                       int activateTime) override;
    void ShowSummonCost(engine::GameObject* progressRoot, engine::Vec3 localPosition, int summonCost) override;
    void StartSummonProgress(engine::GameObject* progressRoot, engine::Vec3 localPosition, int64_t spawnTimeTicks,
                             const TableCardData& card) override;

private:
    // The hand of the battle interface views last asked about: the field
    // asks every frame whether its emoticon menu is open.
    engine::Ref<engine::GameObject> _handViewsRoot;
    engine::Ref<InGameUIUserHandBase> _hand;
};

}  // namespace krov
