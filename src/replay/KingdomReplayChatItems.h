#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/DateTime.h"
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
class UserData;

// One side of a replay item or popup: nickname, camps destroyed, result
// mark, tiles scored and, in the popup, the level and the arena tier.
struct ReplaySideParts {
    enum class Parts : int {
        kNickName = 1, kScore = 2, kBattleResultIconComponent = 3, kTileScore = 4, kLevel = 5, kArenaTier = 6
    };
    explicit ReplaySideParts(engine::GameObject* parent);
    void Show(const std::string& nick, int score, int tileScore) const;
    // The ladder tier picture of the user's win-card rank, when it has one.
    void ShowArenaTier(const UserData* user) const;

    engine::UILabel* nick = nullptr;
    engine::UILabel* score = nullptr;
    BattleResultIconComponent* result = nullptr;
    engine::UILabel* tileScore = nullptr;
    engine::UILabel* level = nullptr;
    engine::UITexture* arenaTier = nullptr;
};

// The chat item of a kingdom friendly-battle replay.
class KingdomReplayChatItem : public BaseChatItem {
public:
    enum class KingdomReplayChatParts : int {
        WatchButton = 21, LeftUserParent = 31, RightUserParent = 32, DrawObject = 33, InfoButton = 61
    };

    void Initialize() override;
    void SetData(std::shared_ptr<ChatMessageData> messageData) override;
    void SetUI();
    // Fetches the replay's file first when the device has none yet.
    void ReplayWatchButtonClick();
    // Attaches the stored file when needed, asks the game server and hands the replay to the replay scene.
    void WatchingReplay(const std::shared_ptr<ReplayData>& replayData);
    void ReplayDataInfoPopupOpen();

    std::shared_ptr<KingdomReplayMessageData> replayMessageData() const;
    const std::shared_ptr<ReplayData>& replayData() const { return _replayData; }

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
    // The mode and the comment, after the replay item's own drawing.
    void SetUI();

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
    std::map<int, DeckInfoItem*> CreateDeckItems(const std::map<int, engine::GameObject*>& cardParentList);
    static void ShowDeck(const std::map<int, DeckInfoItem*>& items, const UserData* user);

    engine::UILabel* _timeLabel = nullptr;
    std::unique_ptr<ReplaySideParts> _left;
    std::unique_ptr<ReplaySideParts> _right;
    std::map<int, engine::GameObject*> _leftCardParentList;
    std::map<int, engine::GameObject*> _rightCardParentList;
    std::map<int, DeckInfoItem*> _leftUnitCards;
    std::map<int, DeckInfoItem*> _rightUnitCards;
    std::shared_ptr<const RecordData> _recordData;
    DateTime _recordTime;
};

void RegisterKingdomReplayChatComponents();

}  // namespace krov
