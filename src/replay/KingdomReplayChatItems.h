#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/PopupBase.h"
#include "social/chat/BaseChatItem.h"

namespace engine {
class UIButton;
class UILabel;
class UISprite;
class UITexture;
}  // namespace engine

namespace krov {

class BattleResultIconComponent;
class DeckInfoItem;
class KingdomReplayMessageData;
class ReplayData;
class RecordData;
class ReplayUserData;

// One side of a replay item or popup: nickname, camps destroyed, result
// mark, tiles scored and, in the popup, the level and the arena tier.
struct ReplaySideParts {
    enum class Parts : int {
        kNickName = 1, kScore = 2, kBattleResultIconComponent = 3, kTileScore = 4, kLevel = 5, kArenaTier = 6
    };
    explicit ReplaySideParts(engine::GameObject* parent);
    void Show(const std::string& nick, int score, int tileScore) const;
    // The ladder tier picture of the user's win-card rank, when it has one.
    void ShowArenaTier(const ReplayUserData* user) const;

    engine::UILabel* nick = nullptr;
    engine::UILabel* score = nullptr;
    BattleResultIconComponent* result = nullptr;
    engine::UILabel* tileScore = nullptr;
    engine::UILabel* level = nullptr;
    engine::UITexture* arenaTier = nullptr;
};

// Starts watching a replay: fetches its file when the device has none yet,
// then asks the game server and hands it to the replay scene.
class KingdomReplayWatch {
public:
    // Whether the record was played with data tables other than the ones in use.
    static bool IsOtherTableKey(const RecordData& record);
    static void Watch(const std::shared_ptr<ReplayData>& replay, const std::string& logTag);
};

// The chat item of a kingdom friendly-battle replay.
class KingdomReplayChatItem : public BaseChatItem {
public:
    enum class KingdomReplayChatParts : int {
        WatchButton = 21, LeftUserParent = 31, RightUserParent = 32, DrawObject = 33, InfoButton = 61
    };

    void Initialize() override;
    void SetData(std::shared_ptr<ChatMessageData> messageData) override;
    void ReplayWatchButtonClick();
    void ReplayDataInfoPopupOpen();

    std::shared_ptr<KingdomReplayMessageData> replayMessageData() const;
    const std::shared_ptr<ReplayData>& replayData() const { return _replayData; }

protected:
    // False without a replay.
    bool SetUI();

private:
    engine::UIButton* _watchBtn = nullptr;
    std::unique_ptr<ReplaySideParts> _left;
    std::unique_ptr<ReplaySideParts> _right;
    engine::GameObject* _drawObj = nullptr;
    std::shared_ptr<ReplayData> _replayData;
};

// The chat item of a replay a member shared, with its mode and comment.
class KingdomReplayShareChatItem : public KingdomReplayChatItem {
public:
    enum class KingdomReplayShareChatParts : int { BattleModeLabel = 71, BattleModeIcon = 72, CommentLabel = 73 };

    void Initialize() override;
    void SetData(std::shared_ptr<ChatMessageData> messageData) override;

private:
    engine::UILabel* _battleModeLabel = nullptr;
    engine::UISprite* _battleModeIcon = nullptr;
    engine::UILabel* _commentLabel = nullptr;
};

// The details of a shared battle and how long ago it was recorded.
class KingdomReplayInfoPopup : public PopupBase {
public:
    enum class Parts : int { TimerLabel = 1, WatchButton = 2, LeftUserParent = 11, RightUserParent = 12 };
    static constexpr int kCardParent = 11;  // below each user parent
    static constexpr double kTimerSeconds = 60;
    static constexpr const char* kRecordTimerRoutine = "RecordTimer";

    void SetData(const RecordData& recordData);
    void ClosePopup() override;
    void ReplayWatch();
    void CardSlotSelectEvent();

    const engine::UILabel* timeLabel() const { return _timeLabel; }
    const std::map<int, DeckInfoItem*>& leftUnitCards() const { return _leftUnitCards; }

protected:
    void OnInitialize() override;

private:
    engine::Routine RecordTimer();
    std::map<int, DeckInfoItem*> CreateDeckItems(engine::GameObject* userParent);
    static void ShowDeck(const std::map<int, DeckInfoItem*>& items, const ReplayUserData* user);

    engine::UILabel* _timeLabel = nullptr;
    std::unique_ptr<ReplaySideParts> _left;
    std::unique_ptr<ReplaySideParts> _right;
    std::map<int, DeckInfoItem*> _leftUnitCards;
    std::map<int, DeckInfoItem*> _rightUnitCards;
    int64_t _recordTime = 0;
};

void RegisterKingdomReplayChatComponents();

}  // namespace krov
