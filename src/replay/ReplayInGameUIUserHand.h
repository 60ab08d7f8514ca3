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
    enum class AddParts : int {
        AlliesReturnManaParent = 21,
        EnemiesReturnManaParent = 22,
        AlliesManaLabel = 1001,
        EnemiesManaLabel = 1002,
        AlliesManaGauge = 1003,
        EnemiesManaGauge = 1004,
        AlliesCardsParent = 1005,
        EnemiesCardsParent = 1006,
        AlliesNextCardParent = 1007,
        EnemiesNextCardParent = 1008,
    };
    static constexpr int kHandSlotCount = 4;
    static constexpr const char* kAlliesGaugeRoutine = "AlliesManaGuageDirection";
    static constexpr const char* kEnemiesGaugeRoutine = "EnemiesManaGuageDirection";

    // One player's half of the widget: the fields of that side, which the
    // steps both sides share work on.
    struct Side {
        engine::GameObject*& returnManaParent;
        engine::UILabel*& mana;
        engine::UISprite*& manaGauge;
        std::shared_ptr<InGameDeckData>& deckData;
        std::map<int, engine::GameObject*>& cardParentList;
        std::map<int, InGameCard*>& unitCards;
        engine::GameObject*& nextCardParent;
        InGameCard*& nextCard;
        std::map<const engine::GameObject*, engine::Vec3>& cardPlaces;
        int& prevMana;
        int& curMana;
    };

    void InitDeckData();
    void AlliesDeckReorderHand() { ReorderHand(allies()); }
    void EnemiesDeckReorderHand() { ReorderHand(enemies()); }
    // Each side's gauge moves to a fill ratio; a newer move replaces it.
    engine::Routine AlliesManaGuageDirection(float targetRatio);
    engine::Routine EnemiesManaGuageDirection(float targetRatio);
    // Each side's returned-mana effect, from that side's pool.
    engine::Routine AlliesReturnManaAction();
    engine::Routine EnemiesReturnManaAction();

    Side allies();
    Side enemies();
    const std::vector<engine::GameObject*>& alliesReturnManaEffects() const { return _alliesReturnManaEffectObjList; }
    const std::vector<engine::GameObject*>& enemiesReturnManaEffects() const { return _enemiesReturnManaEffectObjList; }

protected:
    void InitUI() override;
    void UpdateUserHand(BattleManagerBase& manager) override;

private:
    void InitSide(Side side, AddParts returnParent, AddParts label, AddParts gauge, AddParts cards, AddParts next);
    void ReorderHand(Side side);
    void UpdateMana(Side side, float mana, bool isAllies);
    // The used card rises back into its place, the next card slides in from `nextFromX`.
    void SlideUsedCard(Side side, float nextFromX);
    engine::Routine ManaGuageDirection(engine::UISprite* gauge, float targetRatio);
    engine::Routine ReturnManaAction(engine::GameObject* returnManaParent, std::vector<engine::GameObject*>& pool);

    engine::GameObject* _alliesReturnManaParent = nullptr;
    engine::GameObject* _enemiesReturnManaParent = nullptr;
    engine::UILabel* _alliesMana = nullptr;
    engine::UILabel* _enemiesMana = nullptr;
    engine::UISprite* _alliesManaGauge = nullptr;
    engine::UISprite* _enemiesManaGauge = nullptr;
    std::shared_ptr<InGameDeckData> _alliesDeckData;
    std::shared_ptr<InGameDeckData> _enemiesDeckData;
    std::map<int, engine::GameObject*> _alliesCardParentList;
    std::map<int, engine::GameObject*> _enemiesCardParentList;
    std::map<int, InGameCard*> _alliesUnitCards;
    std::map<int, InGameCard*> _enemiesUnitCards;
    engine::GameObject* _alliesNextCardParent = nullptr;
    engine::GameObject* _enemiesNextCardParent = nullptr;
    InGameCard* _alliesNextCard = nullptr;
    InGameCard* _enemiesNextCard = nullptr;
    // Each card widget's place, where a used card's slide ends.
    std::map<const engine::GameObject*, engine::Vec3> _alliesCardPlaces;
    std::map<const engine::GameObject*, engine::Vec3> _enemiesCardPlaces;
    int _alliesPrevMana = 0;
    int _enemiesPrevMana = 0;
    int _alliesCurMana = 0;
    int _enemiesCurMana = 0;
};

}  // namespace krov
