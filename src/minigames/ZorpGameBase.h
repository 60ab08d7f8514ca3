#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/Object.h"
#include "framework/enums/MiniGameEnums.h"

namespace engine {
class UISprite;
}

namespace krov {

class TableZorpGameData;
class ZorpGameLifeChecker;

// Base of every mini-game: its table row, score, continues and the state
// actions towards the mini-game view. The game's parts are its numbered
// children; a concrete game numbers its own from 10 up.
class ZorpGameBase : public engine::Component {
public:
    enum class Parts : int { Background = 0, LifeChecker = 1 };
    using Action = std::function<void()>;
    using CountAction = std::function<void(int)>;

    virtual ZorpGameType zorpGameType() const { return ZorpGameType::NONE; }
    // Starts a play: the in-game top bar, the start action, the one-time
    // set-up, score 0.
    virtual void StartGame();

    void Initialize();
    // Binds the row and grants the continues of its ShopItemPack row.
    void SetTableData(std::shared_ptr<const TableZorpGameData> row);
    void SetStateActions(Action onStart, Action onLifeOver, Action onGameOver);
    void SetOnScoreUpdate(CountAction action) { _scoreUpdateAction = std::move(action); }
    // Life callbacks; the checker's end action becomes SetGameEnd.
    void SetOnLifeCheckActions(CountAction onLifeUpdate, CountAction onIncrease, CountAction onDecrease);
    // Starts the lives from the row.
    void InitializeLifeChecker();
    void UpdateScore(int score);
    void SetGameEnd() { GameOver(); }
    // After a watched advert: the row's advert lives replace the count.
    void AdRewardContinue();
    bool AbleToShowLifeAd() const;

    int score() const { return _score; }
    int leftContinueCount() const { return _leftContinueCount; }
    int totalContinueCount() const { return _totalContinueCount; }
    // A continue pack's repeat count of -1 sets no limit.
    static constexpr int kUnlimitedContinues = -1;
    bool HasContinueLeft() const { return _totalContinueCount == kUnlimitedContinues || _leftContinueCount > 0; }
    const std::map<int, engine::GameObject*>& parts() const { return _parts; }
    engine::UISprite* background() const { return _background; }
    ZorpGameLifeChecker* lifeChecker() const { return _lifeChecker; }
    const TableZorpGameData* tableZorpGameData() const { return _tableZorpGameData.get(); }
    const std::shared_ptr<const TableZorpGameData>& tableZorpGameDataShared() const { return _tableZorpGameData; }

protected:
    // Binds the parts; runs once.
    virtual void OnInitialize();
    // All lives are used and a continue may be offered: the life-over action.
    virtual void ExpendedAllLife();
    // The play is over: the game-over action.
    virtual void GameOver();

private:
    engine::UISprite* _background = nullptr;
    ZorpGameLifeChecker* _lifeChecker = nullptr;
    std::map<int, engine::GameObject*> _parts;
    std::shared_ptr<const TableZorpGameData> _tableZorpGameData;
    int _score = 0;
    int _leftContinueCount = 0;
    int _totalContinueCount = 0;
    CountAction _scoreUpdateAction;
    Action _gameStartAction, _lifeOverAction, _gameOverAction;
    bool _isInitialized = false;
};

}  // namespace krov
