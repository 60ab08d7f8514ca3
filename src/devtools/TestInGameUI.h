#pragma once

#include <cstdint>
#include <optional>

#include "engine/Object.h"

namespace engine {
class UIButton;
class UIInput;
class UILabel;
}  // namespace engine

namespace krov {

enum class LineType : int;

class InGameCard;
class TableCardData;

// A developer panel of the test battle scene: summons any card at any level
// on a chosen lane for either side, shows the card's combat figures, and
// changes the game speed. Nothing but that scene creates it.
class TestInGameUI : public engine::Component {
public:
    enum class Parts : int {
        TestRun = 1,
        LeftSide = 2,
        RightSide = 3,
        DestroyGuardian = 4,
        DestroyFieldUnit = 5,
        GameSpeedHalfBtn = 6,
        GameSpeedx1Btn = 7,
        GameSpeedx2Btn = 8,
        GameSpeedx4Btn = 9,
        DestroyLeftFieldUnitBtn = 10,
        DestroyRightFieldUnitBtn = 11,
    };

    // One side's panel: the typed card and level, the card shown, its
    // figures and the three lane buttons.
    class TestSummonPack {
    public:
        enum class Parts : int {
            TableNo = 1,
            Level = 2,
            CardParent = 4,
            ATK = 5,
            HP = 6,
            SPD = 7,
            ATKSPD = 8,
            ATK_S = 9,
            RANGE = 10,
            TopSummonButton = 11,
            MiddleSummonButton = 12,
            BottomSummonButton = 13,
        };

        // Binds the panel once to its object, then shows the typed card.
        void Initialize(engine::GameObject* root, uint64_t userNo);
        void TopSummon();
        void MiddleSummon();
        void BottomSummon();
        // Reads the typed card and level, readies their views and shows the card.
        void SummitTable();
        // The shown card becomes the one the battle places next.
        void SelectCard();
        void RunSummon(LineType line);

        // The played-card number of the last card shown or queued, shared by both sides.
        static uint64_t unitNo() { return _unitNo; }

    private:
        struct TypedCard {
            const TableCardData* row;
            int level;
        };
        // The typed card and level, or none after the toast that says why.
        std::optional<TypedCard> ReadTypedCard() const;
        // Readies the card's views, then shows it; a view the pool cannot
        // make leaves the card as it was.
        void ShowCard(const TypedCard& typed);
        void ShowFigures(const TypedCard& typed);

        uint64_t _userNo = 0;
        bool _isInitialize = false;
        engine::UIInput* _tableNo = nullptr;
        engine::UIInput* _level = nullptr;
        InGameCard* _card = nullptr;
        engine::UILabel* _attack = nullptr;
        engine::UILabel* _hp = nullptr;
        engine::UILabel* _speed = nullptr;
        engine::UILabel* _attackSpeed = nullptr;
        engine::UILabel* _attackPerSecond = nullptr;
        engine::UILabel* _range = nullptr;
        static inline uint64_t _unitNo = 0;
    };

    void Initialize();
    // Both sides summon their typed card on the middle lane, the left first.
    void RunTestSummon();
    void GameSpeedHalf() { SetGameSpeed(0.5f); }
    void GameSpeedx1() { SetGameSpeed(1); }
    void GameSpeedx2() { SetGameSpeed(2); }
    void GameSpeedx4() { SetGameSpeed(4); }
    // Any time scale.
    static void SetGameSpeed(float scale);
    // The destroy buttons are laid out and bound; they do nothing.
    void DestroyGuardians() {}
    void DestroyFieldUnit() {}
    void DestroyLeftFieldUnit() {}
    void DestroyRightFieldUnit() {}

protected:
    void Awake() override { Initialize(); }

private:
    TestSummonPack _leftSide;
    TestSummonPack _rightSide;
};

}  // namespace krov
