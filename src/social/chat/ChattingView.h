#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/DateTime.h"
#include "framework/MonoSingleton.h"
#include "framework/TimeSpan.h"

namespace engine {
class UIButton;
class UIInput;
class UILabel;
class UISprite;
class UITweener;
}  // namespace engine

namespace krov {

class CardData;
class ChattingListViewer;
class HTTPResponse;
class KROVTimer;
class EmoticonChatPopup;
class FixedChatPopup;

// The lobby's chat panel: it slides in and out behind a toggle button and
// shows the kingdom channel's messages with the buttons of that channel.
class ChattingView : public MonoSingleton<ChattingView> {
public:
    static constexpr const char* TAP_OPEN = "chat_tap_icon";
    static constexpr const char* TAP_CLOSE = "chat_tap_close_icon";
    static constexpr int kWorldChannel = 2;    // MessageProtocol::Target CHANNEL
    static constexpr int kKingdomChannel = 3;  // MessageProtocol::Target KINGDOM
    static constexpr double kNewChatCheckSeconds = 0.25;
    static constexpr float kScrollEndMargin = 50;
    static constexpr const char* kUpdateChangedChatRoutine = "UpdateChangedChat";

    enum class ViewParts : int { kToggle = 50, kPanel = 100 };
    enum class PanelParts : int {
        kBackground = 0, kInput = 1, kInputApply = 2, kWorldPart = 3, kKingdomPart = 4, kAlert = 5,
        kFixedChatPopup = 20, kEmoticonChatPopup = 21, kScrollDown = 30
    };

    // One channel's part of the panel, with its list viewer on part 100.
    class ChatUIPart {
    public:
        static constexpr int kListViewerPart = 100;
        explicit ChatUIPart(engine::GameObject* rootObject);
        virtual ~ChatUIPart() = default;

        void SetChangeChannelAction(std::function<void(int)> action) { _changeChannelAction = std::move(action); }
        ChattingListViewer* chattingListViewer() const { return _chattingListViewer; }
        uint64_t SwapChatLastSequence(uint64_t sequence);
        engine::GameObject* Part(int number) const;

    protected:
        void ChangeChannel(int channel) const;
        engine::UIButton* BindButton(int number, std::function<void()> action) const;

    private:
        engine::GameObject* _rootObject;
        std::map<int, engine::GameObject*> _parts;
        ChattingListViewer* _chattingListViewer = nullptr;
        uint64_t _chatLastSequence = 0;
        std::function<void(int)> _changeChannelAction;
    };

    class WorldChatUIPart : public ChatUIPart {
    public:
        explicit WorldChatUIPart(engine::GameObject* rootObject);
    };

    // The kingdom channel: membership, friendly-battle, phrase and emoticon buttons.
    class KingdomChatUIPart : public ChatUIPart {
    public:
        enum class Parts : int {
            kWorldChattingOpen = 1, kOpenKingdom = 10, kFriendshipBattle = 11, kDonation = 12,
            kDonationNotReady = 13, kFixedChat = 14, kEmoticonChat = 15, kJoinKingdom = 21, kWaitRequest = 50,
            kWaitRequestTimer = 51, kUpDonationIndicator = 60, kDownDonationIndicator = 61
        };
        struct Actions {
            std::function<void()> kingdom, friendshipBattle, fixedChat, emoticonChat, donation;
        };

        // Points to the open donation requests beyond one edge of the list.
        class DonationIndicatorPart {
        public:
            DonationIndicatorPart(engine::GameObject* rootObject, std::function<void(float)> buttonClickAction);
            void SetData(int count, float scrollYPosition);
            engine::GameObject* rootObject() const { return _rootObject; }

        private:
            engine::GameObject* _rootObject;
            engine::UILabel* _countLabel = nullptr;
            float _scrollYPosition = 0;
            std::function<void(float)> _buttonClickAction;
        };

        KingdomChatUIPart(engine::GameObject* rootObject, Actions actions);
        // Shows the buttons of a member or of a player without a kingdom.
        void SetBaseButtons(bool hasKingdom);
        void SetDonationButtonActive(bool isActive);
        // Whether some owned card can still take donated copies decides
        // between the donation and the not-ready button.
        void UpdateRequestDonationAble();
        void SetDonationIndicatorData(int upDonationAbleCount, float upDonationScrollPosition, int downDonationAbleCount,
                                      float downDonationScrollPosition);
        void SetWaitRequestTimerLabel(const std::string& text) const;
        bool isRequestDonationAble() const { return _isRequestDonationAble; }
        const DonationIndicatorPart& upDonationIndicator() const { return _upDonationIndicator; }
        const DonationIndicatorPart& downDonationIndicator() const { return _downDonationIndicator; }

    private:
        void ShowRequestDonationAble(bool able);

        engine::GameObject* _donationButton = nullptr;
        engine::GameObject* _donationNotReadyButton = nullptr;
        engine::GameObject* _waitRequestButton = nullptr;
        engine::UILabel* _waitRequestTimer = nullptr;
        DonationIndicatorPart _upDonationIndicator;
        DonationIndicatorPart _downDonationIndicator;
        bool _isDonationActive = false;
        bool _isRequestDonationAble = true;
    };

    void Initialize();
    void OpenChattingView(int target);
    void OpenChattingView();
    void CloseChattingView();
    bool isChattingOpen() const { return _isChattingOpen; }
    void RefreshChatView();
    // The same refresh: the channel asked for is not consulted.
    void RefreshChatView(int channel);
    void SetChattingUIActive(bool isActive);
    // Sends a text to the current channel; it shows when the server sends it back.
    void SendChat(const std::string& chatMessage);
    void SetCheatEnterActive();
    // The card request: the card choice, the registration and its reply.
    void OpenDonationPopup();
    void DonationRequest(const std::shared_ptr<CardData>& cardData);
    void ResponseDonationRequest(const HTTPResponse& res, const std::shared_ptr<CardData>& param);
    void DonationTimerAction(TimeSpan timeSpan);
    void DonationTimeEndAction();
    void AddDonationAblePush();
    void SetKingdomIndividualDonationReadyObjectActive(bool isActive);
    const std::optional<DateTime>& nextDonationTime() const { return _nextDonationTime; }
    static constexpr const char* kCheckDonationRoutine = "CheckDonationData";
    // The typed text's send button and the input's submit.
    void ClickSendChatButton();
    void ActivateButtonClickAction();
    void ScrollToEnd();

    ChatUIPart* GetChatUIPart(int channel) const;
    FixedChatPopup* fixedChatPopup() const { return _fixedChatPopup; }
    EmoticonChatPopup* emoticonChatPopup() const { return _emoticonChatPopup; }
    int currentChatTarget() const { return _currentChatTarget; }
    bool isPlayActivateChangedDirection() const { return _isPlayActivateChangedDirection; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::GameObject* PanelPart(PanelParts part) const;
    void SetChattingListViewerData();
    void PlayChangedChatDirection(bool isPlay);
    void PlaySlide(bool forward);
    void OnSlideFinished();
    void KingdomButtonAction();
    void FriendshipBattleAction();
    engine::Routine UpdateChangedChat();
    engine::Routine CheckDonationData();
    // One pass of the donation routine on a joined channel.
    void CheckDonationPass();
    void SetNextDonationTime(KingdomChatUIPart& kingdom);
    KingdomChatUIPart* CurrentKingdomPart() const;

    std::map<int, engine::GameObject*> _parts;
    std::map<int, engine::GameObject*> _panelParts;
    std::map<int, std::shared_ptr<ChatUIPart>> _chatUIPartDictionary;  // built by Initialize
    engine::UILabel* _alertMessage = nullptr;
    engine::UIButton* _activateToggleButton = nullptr;
    engine::UISprite* _activateToggleSprite = nullptr;
    engine::UISprite* _activateToggleBackground = nullptr;
    engine::GameObject* _activateToggleKingdomIndividualDonationReadyObject = nullptr;
    std::vector<engine::UITweener*> _activateToggleChangedDirection;
    bool _isPlayActivateChangedDirection = false;
    engine::UITweener* _chattingUITween = nullptr;
    std::vector<engine::UITweener*> _chattingBlackBackgroundTweeners;
    engine::UIInput* _chatInput = nullptr;
    engine::GameObject* _chatInputApplyButton = nullptr;
    engine::GameObject* _scrollDownButtonPanel = nullptr;
    engine::GameObject* _alertNewChatObject = nullptr;
    FixedChatPopup* _fixedChatPopup = nullptr;
    EmoticonChatPopup* _emoticonChatPopup = nullptr;
    int _currentChatTarget = kKingdomChannel;
    bool _isChattingOpen = false;
    bool _disableChattingUI = false;
    bool _isChattingLock = false;
    bool _isCheatEnterActive = false;
    bool _isInitialize = false;
    int _messageMaxLength = 0;
    KROVTimer* _nextDonationWaitTimer = nullptr;
    std::optional<DateTime> _nextDonationTime;
    bool _isShowDonatedPopup = true;
    // The donation routine's wait; a pass on a joined channel waits twice.
    const double _updateWaitSecond = 0.5;
};

}  // namespace krov
