/*
 * Declares two chat rows that present a recorded battle and a popup that shows one in detail. The
 * share row derives from the replay row, so it inherits its widgets, its held replay and its watch
 * methods, and adds a mode and a comment. Rows and popup alike have an initialize step separate
 * from SetData, because the same widgets can be filled again with other data. The popup also keeps
 * the record's time beside the record, for a time label that a routine can keep current.
 */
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

// The classes below use these types behind pointers, references or shared_ptr, for which a name is
// enough. A source file that calls into one needs its full header.
class BattleResultIconComponent;
class DeckInfoItem;
class KingdomReplayMessageData;
class ReplayData;
class RecordData;
class ReplayUserData;
class UserData;

// The chat item of a kingdom friendly-battle replay.
class KingdomReplayChatItem : public BaseChatItem {
public:
    enum class KingdomReplayChatParts : int {
        WatchButton = 21, LeftUserParent = 31, RightUserParent = 32, DrawObject = 33, InfoButton = 61
    };
    // The numbers carry no left or right. A widget is identified by one of them together with the
    // side's parent, 31 or 32 above.
    enum class UserInfoParts : int { NickName = 1, Score = 2, BattleResultIconComponent = 3, TileScore = 4 };

    void Initialize() override;
    void SetData(std::shared_ptr<ChatMessageData> messageData) override;
    // Not virtual. The share item declares a SetUI of its own that hides this one, so a call
    // through a KingdomReplayChatItem pointer, or from this class's own code, runs this version.
    void SetUI();
    // Fetches the replay's file first when the device has none yet.
    void ReplayWatchButtonClick();
    // Attaches the stored file when needed, asks the game server and hands the replay to the replay scene.
    void WatchingReplay(const std::shared_ptr<ReplayData>& replayData);
    void ReplayDataInfoPopupOpen();

    std::shared_ptr<KingdomReplayMessageData> replayMessageData() const;
    // Hands out a reference to the member itself: it changes when the item takes another replay
    // and dangles once the item is gone. Copy the pointer to keep the replay across a wait.
    const std::shared_ptr<ReplayData>& replayData() const { return _replayData; }

private:
    // The widget pointers start null and do not keep their widgets alive.
    engine::UIButton* _watchBtn = nullptr;
    engine::UILabel* _leftUserNick = nullptr;
    engine::UILabel* _leftUserScore = nullptr;
    BattleResultIconComponent* _leftUserBattleResultIconComponent = nullptr;
    engine::UILabel* _leftUserTileScore = nullptr;
    engine::UILabel* _rightUserNick = nullptr;
    engine::UILabel* _rightUserScore = nullptr;
    BattleResultIconComponent* _rightUserBattleResultIconComponent = nullptr;
    engine::UILabel* _rightUserTileScore = nullptr;
    engine::GameObject* _drawObj = nullptr;
    engine::UIButton* _infoBtn = nullptr;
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
    enum class UserInfoParts : int {
        NickName = 1, Score = 2, BattleResultIconComponent = 3, TileScore = 4, Level = 5, ArenaTier = 6, CardParent = 11
    };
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
    // A member coroutine holds just the this pointer, so it must not be resumed after the popup is
    // destroyed.
    engine::Routine RecordTimer();
    std::map<int, DeckInfoItem*> CreateDeckItems(const std::map<int, engine::GameObject*>& cardParentList);
    // Static, so both sides' decks can go through it: the items and the user come in as arguments
    // and no popup state is touched.
    static void ShowDeck(const std::map<int, DeckInfoItem*>& items, const UserData* user);

    engine::UILabel* _timeLabel = nullptr;
    engine::UIButton* _watchBtn = nullptr;
    engine::UILabel* _leftUserNick = nullptr;
    engine::UILabel* _leftUserScore = nullptr;
    BattleResultIconComponent* _leftUserBattleResultIconComponent = nullptr;
    engine::UILabel* _leftUserTileScore = nullptr;
    engine::UILabel* _leftUserLevel = nullptr;
    engine::UITexture* _leftUserArenaTier = nullptr;
    engine::UILabel* _rightUserNick = nullptr;
    engine::UILabel* _rightUserScore = nullptr;
    BattleResultIconComponent* _rightUserBattleResultIconComponent = nullptr;
    engine::UILabel* _rightUserTileScore = nullptr;
    engine::UILabel* _rightUserLevel = nullptr;
    engine::UITexture* _rightUserArenaTier = nullptr;
    std::map<int, engine::GameObject*> _leftCardParentList;
    std::map<int, engine::GameObject*> _rightCardParentList;
    std::map<int, DeckInfoItem*> _leftUnitCards;
    std::map<int, DeckInfoItem*> _rightUnitCards;
    // SetData receives a plain reference, which keeps nothing alive. This pointer shares ownership
    // of what it holds, and the const bars changes to the record through it.
    std::shared_ptr<const RecordData> _recordData;
    DateTime _recordTime;
};

void RegisterKingdomReplayChatComponents();

}  // namespace krov
