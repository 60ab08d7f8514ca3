#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "battle/field/BattleManagerBase.h"
#include "battleui/RunningBattle.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace krov {

enum class GameResult : int;

class BattleRoundData;
class BattleStartWaitDirecting;
class CardData;
class StoryBattleData;
class InGameUIBase;
class NormalMultiBattleManager;

// The interface root of a battle scene: shows the waiting directing until
// the battle plays, then initialises the numbered widgets below it, opens
// the start view, the timer and the score, and lets the mode's root hook its
// result views on the battle manager. A battle that never plays within the
// retry time cuts the battle link and ends in the in-battle exception popup.
class InGameUIRootBase : public engine::Component {
public:
    enum class Parts : int {
        kScore = 1,
        kTimer = 2,
        kUserHand = 3,
        kBattleStart = 11,
        kBattleResult = 12,
        kPlunderSelect = 101,
        kLeagueResult = 102,
    };
    static constexpr float kCheckInterval = 0.1f;

    // Seconds between the battle starting and the waiting directing moving out.
    float WAIT_CHECKER_OPEN_TIME = 2;
    // Seconds of waiting for the battle to play before giving up.
    float WAITING_RETRY_TIME = 10;

    virtual void Initialize();
    void OpenBattleStartView();
    void SkipBattleStartDirection();
    void BattleStartDirectingEnd();

    const std::map<int, InGameUIBase*>& inGameUIList() const { return _inGameUIList; }
    BattleStartWaitDirecting* battleStartDirecting() const { return _battleStartDirecting.get(); }

    void ReadFields(const engine::Fields& fields) override;

protected:
    void Start() override;

    // The widget of that number when it is of kind T; none (logged once per
    // number) when the layout lacks it.
    template <class T>
    T* Widget(Parts part);
    void HideWidget(Parts part);
    // Makes the numbered widgets below `parent` the interface's widgets and
    // initialises each once.
    void InitializeWidgets(engine::GameObject& parent);
    // Waits until the battle side has ended its end directing, then runs `open`.
    engine::Routine OpenWhenEndDirected(std::function<void()> open);
    void LogMissingOnce(Parts part);

private:
    engine::Routine CheckInitialize();
    engine::Routine DirectingEndAfterOpenTime();
    void GiveUpWaiting();

    std::map<int, InGameUIBase*> _inGameUIList;
    engine::Ref<BattleStartWaitDirecting> _battleStartDirecting;
    std::map<int, bool> _loggedMissing;
};

// The root of the battles with the normal hand: against the computer and
// against a player. Feeds the normal, story, gold-rush and league results.
class NormalInGameUIRoot : public InGameUIRootBase {
public:
    void Initialize() override;

    void OpenNormalResultView(GameResult result, double endTime, int gainLadderPoint, int gainAdditionalLadderPoint,
                              int gainShopItemNo, int gainCrystalPoint, int gainGold, int gainAdditionalGold,
                              BattleModeType battleMode);

    void OpenLeagueResultView(GameResult result, double endTime, int gainLadderPoint, int gainShopItemNo,
                              int gainTilePoint, int gainGold, int gainAdditionalGold,
                              const std::vector<Protocol::CardTrophyReward>& cardRewardList);
    void OpenStoryBattleResultView(GameResult result, int gainShopItemNo, int gainGold,
                                   const std::shared_ptr<StoryBattleData>& storyBattleData);
    void OpenGoldRushResultView(BattleModeType battleMode, GameResult userResultType, int totalGoldReward,
                                int additionalGold, int tileCount, int tileCountGoldReward, int destroyedCount,
                                int destroyedCountGoldReward, float remainingTimeSecond, int remainingTimeGoldReward,
                                int arenaCoinReward);

    bool isResultOpen() const { return _isResultOpen; }

protected:
    bool _isResultOpen = false;
};

// The root of battles against the computer: the normal root as it stands.
class SingleInGameUIRoot : public NormalInGameUIRoot {};

// The root of wave battles: feeds the wave result.
class WaveInGameUIRoot : public InGameUIRootBase {
public:
    void Initialize() override;

    void OpenWaveGameResultView(GameResult resultType, bool isAlliesCastleDestroy, bool isEnemiesCastleDestroy,
                                const std::vector<std::shared_ptr<BattleRoundData>>& battleRoundDataList,
                                uint64_t winTotalScore, uint64_t loseTotalScore, int gainLadderPoint,
                                int gainAdditionalLadderPoint,
                                const std::vector<Protocol::CardTrophyReward>& cardRewardList);
};

// The root of world raids: feeds the world-raid result.
class WorldRaidInGameUIRoot : public InGameUIRootBase {
public:
    void Initialize() override;

    void OpenWorldRaidResultView(GameResult result, uint64_t curBattleScore,
                                 const std::map<uint64_t, uint64_t>& scoreByUnitNoDictionary, int totalBattleScore,
                                 int gainWorldRaidPoint);
    // The raid boss: the second placement unit of the battle's rule; 0 without one.
    static int RaidBossCardTableNo();
};

// The root of battles against a player: the normal root, plus the warning
// shown while the connection lags or the battle resynchronises.
class MultiInGameUIRoot : public NormalInGameUIRoot {
public:
    static constexpr const char* kWarningCheckRoutine = "InGameWarningCheck";
    static constexpr int kWarningObjectPart = 1000;

    void Initialize() override;

    // The win-card pick after a decided battle, in view 101.
    void OpenPlunderSelectView(double endCheckTime, int battleMode, bool isWin,
                               const std::vector<std::shared_ptr<CardData>>& cardList,
                               const std::function<void(bool)>& endCallback);

    const engine::GameObject* ingameWarningObject() const { return _ingameWarningObject; }

protected:
    void OnDisable() override;

private:
    engine::Routine InGameWarningCheck();

    engine::GameObject* _ingameWarningObject = nullptr;
    // Kept when it is a normal multi manager; read only while it runs.
    KeptBattleManager _multiBattleManager;
};

}  // namespace krov
