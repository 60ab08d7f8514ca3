#pragma once

#include <map>
#include <memory>
#include <vector>

#include "battleui/UserHand.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

class InGameCard;
class InGameDeckData;

// The hand widget of the replay HUD: nobody plays, so it shows both
// players' hands side by side (four cards and the next card each, none of
// them touchable), each side's mana as a number and a gauge, and the effect
// that marks returned mana. Cards move as the replay uses them.
class ReplayInGameUIUserHand : public InGameUIUserHandBase {
public:
    enum class Parts : int {
        kAlliesReturnManaParent = 21,
        kEnemiesReturnManaParent = 22,
        kAlliesManaLabel = 1001,
        kEnemiesManaLabel = 1002,
        kAlliesManaGauge = 1003,
        kEnemiesManaGauge = 1004,
        kAlliesCardsParent = 1005,
        kEnemiesCardsParent = 1006,
        kAlliesNextCardParent = 1007,
        kEnemiesNextCardParent = 1008,
    };
    static constexpr int kHandSlotCount = 4;
    static constexpr const char* kAlliesGaugeRoutine = "AlliesManaGuageDirection";
    static constexpr const char* kEnemiesGaugeRoutine = "EnemiesManaGuageDirection";

    // One player's half of the widget.
    struct Side {
        engine::GameObject* returnManaParent = nullptr;
        engine::UILabel* mana = nullptr;
        engine::UISprite* manaGauge = nullptr;
        std::shared_ptr<InGameDeckData> deckData;
        std::map<int, engine::GameObject*> cardParentList;
        std::map<int, InGameCard*> unitCards;
        engine::GameObject* nextCardParent = nullptr;
        InGameCard* nextCard = nullptr;
        // Each card widget's place, where a used card's slide ends.
        std::map<const engine::GameObject*, engine::Vec3> places;
        int prevMana = 0;
        int curMana = 0;
    };

    void InitDeckData();
    void AlliesDeckReorderHand() { ReorderHand(_allies); }
    void EnemiesDeckReorderHand() { ReorderHand(_enemies); }
    // Each side's gauge moves to a fill ratio; a newer move replaces it.
    engine::Routine AlliesManaGuageDirection(float targetRatio);
    engine::Routine EnemiesManaGuageDirection(float targetRatio);
    // Each side's returned-mana effect, from that side's pool.
    engine::Routine AlliesReturnManaAction();
    engine::Routine EnemiesReturnManaAction();

    const Side& allies() const { return _allies; }
    const std::vector<engine::GameObject*>& alliesReturnManaEffects() const { return _alliesReturnManaEffectObjList; }
    const std::vector<engine::GameObject*>& enemiesReturnManaEffects() const { return _enemiesReturnManaEffectObjList; }
    const Side& enemies() const { return _enemies; }

protected:
    void InitUI() override;
    void UpdateUserHand(BattleManagerBase& manager) override;

private:
    void InitSide(Side& side, Parts returnParent, Parts label, Parts gauge, Parts cards, Parts next);
    void ReorderHand(Side& side);
    void UpdateMana(Side& side, float mana);
    // The used card rises back into its place, the next card slides in from `nextFromX`.
    void SlideUsedCard(Side& side, float nextFromX);
    engine::Routine ManaGuageDirection(engine::UISprite* gauge, float targetRatio);
    engine::Routine ReturnManaAction(Side& side, std::vector<engine::GameObject*>& pool);

    Side _allies;
    Side _enemies;
};

}  // namespace krov
