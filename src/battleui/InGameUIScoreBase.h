#pragma once

#include <map>
#include <memory>

#include "battleui/InGameUIBase.h"
#include "tables/indexes/BattleModeStageData.h"

namespace engine {
class UIGrid;
class UILabel;
class UISprite;
class UITexture;
}  // namespace engine

namespace Protocol {
enum class TeamDirection : int;
}

namespace krov {

enum class BattleModeType : int;
class BattleManagerBase;
class CountryFlagDisplayer;
class KingdomMarkItem;
class TrophyUIComponent;
class UserData;
class WinningStreakUIComponent;

// The score view of a battle: hidden until the interface root opens it with
// the rest of the battle's interface, then refreshed from the battle.
class InGameUIScoreBase : public InGameUIBase {
public:
    virtual void OpenView() = 0;
    // Shortens the start directing of both anchors.
    void StartDirectionSkip();

    // A player's card on the score view: emoticon, flag, nickname, kingdom
    // and trophies, shown by the kind of battle.
    class UserInfoPart {
    public:
        enum class Parts : int { kEmoticonIcon = 0, kGrid = 1, kWinningStreakUI = 2, kArenaTierIcon = 3 };
        enum class GridParts : int { kTop = 1, kMiddle = 2, kBottom = 3 };
        enum class TopParts : int { kFlagIcon = 1, kNickNameLabelParent = 2 };
        enum class MiddleParts : int { kKingdomMarkParent = 1, kKingdomNameLabel = 2 };
        enum class BottomParts : int { kTrophyUIComponent = 1 };
        static constexpr int FLAG_ICON_SIZE = 35;
        static constexpr int kNoKingdomNameText = 102;

        UserInfoPart() = default;
        explicit UserInfoPart(engine::GameObject* panel);
        void SetData(const UserData& userData, BattleModeType battleMode);
        void SetUIActiveByConvertBattleModeType(BattleModeType convertBattleModeType);

        const engine::UILabel* nickNameLabel() const { return _nickNameLabel; }
        const engine::UILabel* kingdomNameLabel() const { return _kingdomNameLabel; }
        const engine::GameObject* middleParent() const { return _middleParent; }
        const engine::GameObject* bottomParent() const { return _bottomParent; }
        const TrophyUIComponent* trophyUIComponent() const { return _trophyUIComponent; }
        const KingdomMarkItem* kingdomMarkItem() const { return _kingdomMarkItem; }

    private:
        engine::UISprite* _emoticonIcon = nullptr;
        engine::UIGrid* _grid = nullptr;
        WinningStreakUIComponent* _winningStreakUI = nullptr;
        engine::UITexture* _arenaTierIcon = nullptr;
        engine::UIGrid* _topGrid = nullptr;
        CountryFlagDisplayer* _flagIcon = nullptr;
        engine::UILabel* _nickNameLabel = nullptr;
        engine::GameObject* _middleParent = nullptr;
        KingdomMarkItem* _kingdomMarkItem = nullptr;
        engine::UILabel* _kingdomNameLabel = nullptr;
        engine::GameObject* _bottomParent = nullptr;
        TrophyUIComponent* _trophyUIComponent = nullptr;
    };

    // The crystals of both sides: the placements each side has left, hidden
    // while both sides have as many guardians on the field.
    class CrystalBoard {
    public:
        enum class ScoreChildParts : int { kAlliesScore = 3, kEnemiesScore = 4 };

        CrystalBoard() = default;
        CrystalBoard(engine::GameObject* parent, int alliesPart, int enemiesPart);
        void Update(const BattleManagerBase& manager, Protocol::TeamDirection allies, Protocol::TeamDirection enemies);
        engine::GameObject* parent() const { return _crystalScoreParent; }

    private:
        static void ShowLeft(const std::map<int, engine::GameObject*>& crystals, int destroyed);

        engine::GameObject* _crystalScoreParent = nullptr;
        std::map<int, engine::GameObject*> _alliesCrystalScoreObjList;
        std::map<int, engine::GameObject*> _enemiesCrystalScoreObjList;
    };

protected:
    void OnInitialize() override { InitUI(); }
    virtual void InitUI();
    // One refresh of what the view shows of the battle.
    virtual void UpdateUI() = 0;

    const StartDirectingAnchors& anchors() const { return _anchors; }
    // The numbered children of the top and the bottom directing parent.
    std::map<int, engine::GameObject*> TopDirectingParts() const;
    std::map<int, engine::GameObject*> BottomDirectingParts() const;
    const TableCustomDataManager::BattleModeStageData* battleModeStageTableData() const {
        return _battleModeStageTableData.get();
    }

private:
    StartDirectingAnchors _anchors;
    std::shared_ptr<TableCustomDataManager::BattleModeStageData> _battleModeStageTableData;
};

}  // namespace krov
