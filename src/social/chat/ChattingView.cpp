/*
 * Drives the sliding chat panel: it wires the buttons, popups and tweens found by part number,
 * switches the list viewer on and off, and sends typed and popup texts to the message server.
 * Initialize must run first, since it builds the channel parts that the other methods look up.
 * Opening and closing go through _isChattingOpen and the panel's tween, and a refresh puts
 * _currentChatTarget back to the kingdom channel and sets its buttons by membership. While the
 * object is enabled, a routine compares chat sequence numbers and announces new messages by a mark
 * in the open panel or a pulse on the toggle.
 */
#include "social/chat/ChattingView.h"

#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BackButton.h"
#include "framework/ContentsUIBase.h"
#include "framework/Debug.h"
#include "framework/KROVTimer.h"
#include "framework/LocalPushManager.h"
#include "framework/QVConfigHandler.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/UIScreenNumbers.h"
#include "framework/Utf8.h"
#include "framework/enums/BattleModeType.h"
#include "net/socket/MatchmakingManager.h"
#include "net/socket/MessageServerManager.h"
#include "rules/Feedback.h"
#include "social/chat/ChattingListViewer.h"
#include "social/chat/CheatCommandLink.h"
#include "social/chat/EmoticonChatPopup.h"
#include "social/chat/FixedChatPopup.h"
#include "state/StorageChatMessage.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "tables/core/TableInitTable.h"
#include "tables/core/TableUIString.h"
#include "widgets/ToastMessage.h"
#include "wire/protocol/MatchmakingProtocol.h"
#include "wire/protocol/MessageProtocol.h"

namespace krov {

namespace {

constexpr float kToastSeconds = 0.75f;
// The int constants here are keys for TableUIString::GetUIString; the too-long text also takes the
// length limit as its format argument.
constexpr int kEmptyTextString = 446;
constexpr int kTooLongTextString = 90;
// Kept as a string because it goes into the match request as it stands, without a lookup here.
constexpr const char* kFriendshipBattleText = "730";
constexpr int kNoDonatableCardText = 1002;
constexpr int kDonationWaitText = 97;

void ToastFailure(const std::string& message) {
    KROVUtil::OnToastMessageAndEffectSound(message, "Sound/Se/", "failure_sound");
}

// Returns 0 both when the user data is not there and when the player has no kingdom, so callers
// can treat 0 as "not a member" without a check of their own.
uint64_t MyKingdomNo() {
    const auto me = StorageUser::instance().userData();
    return me ? me->GetUserKingdomNo() : 0;
}

// Passes a null object through as a null component, so a part lookup can be nested inside it and
// the caller tests just the final pointer.
template <class T>
T* ComponentOf(engine::GameObject* object) {
    return object ? object->GetComponent<T>() : nullptr;
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// --- channel parts ---

ChattingView::ChatUIPart::ChatUIPart(engine::GameObject* rootObject) : _rootObject(rootObject) {
    // Without a root the part stays usable but empty: Part returns null for every number, there is
    // no list viewer, and BindButton binds nothing.
    if (!_rootObject) {
        Debug::LogError("[ChatUIPart] ChatUIPart, _rootObject is null");
        return;
    }
    _parts = TREE::GetChildList<engine::GameObject>(_rootObject);
    _chattingListViewer = ComponentOf<ChattingListViewer>(Part(kListViewerPart));
    if (_chattingListViewer) {
        _chattingListViewer->Initialize();
        // The viewer starts switched off because an active one lays its list out every frame;
        // RefreshChatView switches it on.
        _chattingListViewer->SetListViewerActivation(false);
    }
}

engine::GameObject* ChattingView::ChatUIPart::Part(int number) const {
    const auto found = _parts.find(number);
    return found == _parts.end() ? nullptr : found->second;
}

// Stores the newest sequence and hands back the one from the previous check, so UpdateChangedChat
// compares and updates in one step. The first call returns 0, which that routine takes as "no
// baseline yet".
uint64_t ChattingView::ChatUIPart::SwapChatLastSequence(uint64_t sequence) {
    const uint64_t previous = _chatLastSequence;
    _chatLastSequence = sequence;
    return previous;
}

// The action is read at click time, not at binding time. That lets the constructors bind their
// buttons before Initialize has called SetChangeChannelAction.
void ChattingView::ChatUIPart::ChangeChannel(int channel) const {
    if (_changeChannelAction) _changeChannelAction(channel);
}

// Returns null and drops the action when the part or its button component is missing, so a layout
// may leave buttons out. The constructors pass handlers that capture the raw part pointer, so a
// part must live as long as its buttons can be clicked; the view's dictionary keeps it.
engine::UIButton* ChattingView::ChatUIPart::BindButton(int number, std::function<void()> action) const {
    auto* button = ComponentOf<engine::UIButton>(Part(number));
    if (button) button->onClick.Add(std::move(action));
    return button;
}

ChattingView::WorldChatUIPart::WorldChatUIPart(engine::GameObject* rootObject) : ChatUIPart(rootObject) {
    BindButton(1, [this] { ChangeChannel(kKingdomChannel); });
}

ChattingView::KingdomChatUIPart::KingdomChatUIPart(engine::GameObject* rootObject, Actions actions)
    : ChatUIPart(rootObject),
      _upDonationIndicator(Part(static_cast<int>(Parts::kUpDonationIndicator)),
                           [this](float y) {
                               if (chattingListViewer()) chattingListViewer()->SetScrollPosition(y);
                           }),
      _downDonationIndicator(Part(static_cast<int>(Parts::kDownDonationIndicator)), [this](float y) {
          if (chattingListViewer()) chattingListViewer()->SetScrollPosition(y);
      }) {
    // The base constructor has already filled the part map, which is why Part can be used here and
    // in the initializers of the two indicators above.
    _donationButton = Part(static_cast<int>(Parts::kDonation));
    _donationNotReadyButton = Part(static_cast<int>(Parts::kDonationNotReady));
    _waitRequestButton = Part(static_cast<int>(Parts::kWaitRequest));
    _waitRequestTimer = ComponentOf<engine::UILabel>(Part(static_cast<int>(Parts::kWaitRequestTimer)));
    BindButton(static_cast<int>(Parts::kWorldChattingOpen), [this] { ChangeChannel(kWorldChannel); });
    // The kingdom action serves two buttons, so it is copied for both; the other actions have one
    // button each and are moved. KingdomButtonAction itself tells a member from a player without a
    // kingdom.
    BindButton(static_cast<int>(Parts::kOpenKingdom), actions.kingdom);
    BindButton(static_cast<int>(Parts::kJoinKingdom), actions.kingdom);
    BindButton(static_cast<int>(Parts::kFriendshipBattle), std::move(actions.friendshipBattle));
    BindButton(static_cast<int>(Parts::kFixedChat), std::move(actions.fixedChat));
    BindButton(static_cast<int>(Parts::kEmoticonChat), std::move(actions.emoticonChat));
    BindButton(static_cast<int>(Parts::kDonation), std::move(actions.donation));
    // These two buttons stand in for the donation button while no request can be made, and a click
    // just explains why.
    BindButton(static_cast<int>(Parts::kDonationNotReady), [] { ToastFailure(TableUIString::GetUIString(kNoDonatableCardText)); });
    BindButton(static_cast<int>(Parts::kWaitRequest), [] { ToastFailure(TableUIString::GetUIString(kDonationWaitText)); });
}

// Resets the whole button row, including the donation state: the not-ready and waiting parts are
// hidden and requests count as possible again. For a member, RefreshChatView therefore calls
// SetNextDonationTime afterwards. With hasKingdom false the four member buttons disappear and the
// join button shows instead.
void ChattingView::KingdomChatUIPart::SetBaseButtons(bool hasKingdom) {
    _isDonationActive = hasKingdom;
    _isRequestDonationAble = true;
    for (Parts member : {Parts::kFriendshipBattle, Parts::kDonation, Parts::kEmoticonChat, Parts::kFixedChat})
        SetShown(Part(static_cast<int>(member)), hasKingdom);
    SetShown(Part(static_cast<int>(Parts::kJoinKingdom)), !hasKingdom);
    for (Parts hidden : {Parts::kDonationNotReady, Parts::kWaitRequest, Parts::kWaitRequestTimer})
        SetShown(Part(static_cast<int>(hidden)), false);
}

// --- the view ---

engine::GameObject* ChattingView::PanelPart(PanelParts part) const {
    const auto found = _panelParts.find(static_cast<int>(part));
    return found == _panelParts.end() ? nullptr : found->second;
}

void ChattingView::Initialize() {
    // A second run would add every click handler again, and one click would then act twice.
    if (_isInitialize) return;
    _isInitialize = true;
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    // The count check comes first because operator[] would insert a null entry for a missing part.
    engine::GameObject* panel = _parts.count(static_cast<int>(ViewParts::kPanel)) ? _parts[static_cast<int>(ViewParts::kPanel)] : nullptr;
    _panelParts = TREE::GetChildList<engine::GameObject>(panel);
    _chattingUITween = ComponentOf<engine::UITweener>(panel);
    // The tween finishes after sliding in as well as out; OnSlideFinished tells the two apart by
    // _isChattingOpen.
    if (_chattingUITween) _chattingUITween->onFinished.Add([this] { OnSlideFinished(); });

    engine::GameObject* toggle = _parts.count(static_cast<int>(ViewParts::kToggle)) ? _parts[static_cast<int>(ViewParts::kToggle)] : nullptr;
    _activateToggleButton = ComponentOf<engine::UIButton>(toggle);
    if (_activateToggleButton) _activateToggleButton->onClick.Add([this] { ActivateButtonClickAction(); });
    const auto toggleParts = TREE::GetChildList<engine::GameObject>(toggle);
    // The toggle's visuals are nested: its part 1 is the sprite carrying the pulse tweens, and
    // below that sprite part 1 is the background and part 10 the donation-ready mark. Members
    // whose part is absent stay null and are tested where they are used.
    if (const auto sprite = toggleParts.find(1); sprite != toggleParts.end()) {
        _activateToggleSprite = sprite->second->GetComponent<engine::UISprite>();
        _activateToggleChangedDirection = sprite->second->GetComponents<engine::UITweener>();
        const auto spriteParts = TREE::GetChildList<engine::GameObject>(sprite->second);
        if (const auto bg = spriteParts.find(1); bg != spriteParts.end())
            _activateToggleBackground = bg->second->GetComponent<engine::UISprite>();
        if (const auto mark = spriteParts.find(10); mark != spriteParts.end())
            _activateToggleKingdomIndividualDonationReadyObject = mark->second;
    }
    SetShown(_activateToggleKingdomIndividualDonationReadyObject, false);

    // The requested channel number ends in the overload that ignores it, so the channel buttons of
    // both parts refresh the kingdom channel.
    const auto changeChannel = [this](int channel) { RefreshChatView(channel); };
    auto world = std::make_shared<WorldChatUIPart>(PanelPart(PanelParts::kWorldPart));
    world->SetChangeChannelAction(changeChannel);
    // The popup members are still null at this point. The lambdas read them through this on each
    // click, so they see the popups looked up further down.
    auto kingdom = std::make_shared<KingdomChatUIPart>(
        PanelPart(PanelParts::kKingdomPart),
        KingdomChatUIPart::Actions{[this] { KingdomButtonAction(); }, [this] { FriendshipBattleAction(); },
                                   [this] { if (_fixedChatPopup) _fixedChatPopup->OpenChatFirstTab(); },
                                   [this] { if (_emoticonChatPopup) _emoticonChatPopup->OpenChatFirstTab(); },
                                   [this] { OpenDonationPopup(); }});
    kingdom->SetChangeChannelAction(changeChannel);
    _chatUIPartDictionary[kWorldChannel] = std::move(world);
    _chatUIPartDictionary[kKingdomChannel] = std::move(kingdom);

    _alertMessage = ComponentOf<engine::UILabel>(PanelPart(PanelParts::kAlert));
    if (engine::GameObject* background = PanelPart(PanelParts::kBackground)) {
        _chattingBlackBackgroundTweeners = background->GetComponents<engine::UITweener>();
        if (auto* button = background->GetComponent<engine::UIButton>()) button->onClick.Add([this] { CloseChattingView(); });
    }
    _chatInput = ComponentOf<engine::UIInput>(PanelPart(PanelParts::kInput));
    if (_chatInput) {
        // The text field and its send button start hidden; RefreshChatView shows them once cheat
        // entry has been activated and the configuration allows cheats.
        _chatInput->gameObject().SetActive(false);
        _chatInput->onSubmit.Add([this] { ClickSendChatButton(); });
    }
    _chatInputApplyButton = PanelPart(PanelParts::kInputApply);
    SetShown(_chatInputApplyButton, false);
    if (auto* send = ComponentOf<engine::UIButton>(_chatInputApplyButton)) send->onClick.Add([this] { ClickSendChatButton(); });
    _fixedChatPopup = ComponentOf<FixedChatPopup>(PanelPart(PanelParts::kFixedChatPopup));
    if (_fixedChatPopup) {
        _fixedChatPopup->Initialize();
        _fixedChatPopup->SetCheatActiveAction([this] { SetCheatEnterActive(); });
        // Popup texts go straight to SendChat, without the empty, length and cheat checks that
        // ClickSendChatButton makes for typed text.
        _fixedChatPopup->SetSendChatAction([this](const std::string& text) { SendChat(text); });
    }
    _emoticonChatPopup = ComponentOf<EmoticonChatPopup>(PanelPart(PanelParts::kEmoticonChatPopup));
    if (_emoticonChatPopup) {
        _emoticonChatPopup->Initialize();
        _emoticonChatPopup->SetSendChatAction([this](const std::string& text) { SendChat(text); });
    }
    _scrollDownButtonPanel = PanelPart(PanelParts::kScrollDown);
    const auto scrollParts = TREE::GetChildList<engine::GameObject>(_scrollDownButtonPanel);
    if (const auto button = scrollParts.find(1); button != scrollParts.end())
        if (auto* scroll = button->second->GetComponent<engine::UIButton>()) scroll->onClick.Add([this] { ScrollToEnd(); });
    if (const auto mark = scrollParts.find(2); mark != scrollParts.end()) _alertNewChatObject = mark->second;
    SetShown(_scrollDownButtonPanel, false);
    SetShown(_alertNewChatObject, false);

    // The timer lives on this view's own object and calls back on each tick and once the wait is
    // over.
    _nextDonationWaitTimer = gameObject().AddComponent<KROVTimer>();
    _nextDonationWaitTimer->SetTimerAction([this](TimeSpan remaining) { DonationTimerAction(remaining); });
    _nextDonationWaitTimer->SetTimeEndAction([this] { DonationTimeEndAction(); });

    _currentChatTarget = kKingdomChannel;
    _isChattingOpen = false;
    // If the row is missing the limit stays 0, and ClickSendChatButton then turns down typed text
    // of one character or more as too long.
    if (const TableInitTableData* row = TableInitTable::GetData(1)) _messageMaxLength = row->chattingStringLimitMax();
    // The refresh sets up the buttons but also switches the list viewer on. Closing straight after
    // switches it off again and brings panel, toggle and flag to the closed state together.
    RefreshChatView();
    CloseChattingView();
    if (LocalPushManager* pushes = LocalPushManager::instance())
        pushes->SetPushAddWhenApplicationPauseAction({this, "AddDonationAblePush", [this] { AddDonationAblePush(); }});
}

// Returns null before Initialize has built the parts and for a channel without one, so callers
// check the result.
ChattingView::ChatUIPart* ChattingView::GetChatUIPart(int channel) const {
    const auto found = _chatUIPartDictionary.find(channel);
    return found == _chatUIPartDictionary.end() ? nullptr : found->second.get();
}

void ChattingView::ActivateButtonClickAction() {
    // Without the slide tween the click is refused before _isChattingOpen changes, so the flag
    // cannot claim an open panel that never moved.
    if (!_chattingUITween) {
        Debug::LogError("[ChattingView] ActivateButtonClickAction, _chattingUITween is Null");
        return;
    }
    if (_isChattingOpen)
        CloseChattingView();
    else
        OpenChattingView();
}

// Forward slides the panel in, backward slides it out, and the background's tweens run in the same
// direction alongside it.
void ChattingView::PlaySlide(bool forward) {
    if (_chattingUITween) _chattingUITween->Play(forward);
    for (engine::UITweener* fade : _chattingBlackBackgroundTweeners) fade->Play(forward);
}

// The target does not survive the refresh. For example, OpenChattingView(2) sets the target to 2,
// RefreshChatView switches off that channel's viewer, and the target is 3 again before anything is
// shown.
void ChattingView::OpenChattingView(int target) {
    _currentChatTarget = target;
    if (_isChattingOpen)
        RefreshChatView();
    else
        OpenChattingView();
}

void ChattingView::OpenChattingView() {
    _isChattingOpen = true;
    PlaySlide(true);
    // The refresh has to precede SetChattingListViewerData: it settles _currentChatTarget, which
    // then picks both the viewer and the message list.
    RefreshChatView();
    SetChattingListViewerData();
    // Opening counts as having seen the new messages, so the toggle's pulse stops here, and the
    // donation-ready mark goes out below.
    PlayChangedChatDirection(false);
    if (_activateToggleSprite) _activateToggleSprite->spriteName = TAP_CLOSE;
    SetShown(_activateToggleKingdomIndividualDonationReadyObject, false);
}

void ChattingView::CloseChattingView() {
    PlayChangedChatDirection(false);
    // Cleared before the slide starts, because OnSlideFinished reads it to decide whether the
    // object may be switched off.
    _isChattingOpen = false;
    PlaySlide(false);
    if (ChatUIPart* part = GetChatUIPart(_currentChatTarget))
        if (part->chattingListViewer()) part->chattingListViewer()->SetListViewerActivation(false);
    if (_activateToggleSprite) _activateToggleSprite->spriteName = TAP_OPEN;
}

// Completes a hide request that came while the panel was open, once the closing slide has played
// to its end.
void ChattingView::OnSlideFinished() {
    if (!_isChattingOpen && _disableChattingUI) gameObject().SetActive(false);
}

// The wish is recorded even when it cannot be carried out at once. With the panel open,
// SetChattingUIActive(false) sets _disableChattingUI and returns; the object goes inactive after
// the next closing slide. A call with true before then cancels it.
void ChattingView::SetChattingUIActive(bool isActive) {
    _disableChattingUI = !isActive;
    if (_isChattingLock || (!isActive && _isChattingOpen)) return;
    gameObject().SetActive(isActive);
}

void ChattingView::SetChattingListViewerData() {
    ChatUIPart* part = GetChatUIPart(_currentChatTarget);
    if (!part || !part->chattingListViewer()) return;
    // The viewer receives the address of the store's own list, not a copy, so the list has to stay
    // in place while the viewer uses it.
    part->chattingListViewer()->SetChatMessageDataListRefrence(
        &StorageChatMessage::instance().GetChatMessageDataList(_currentChatTarget));
}

void ChattingView::PlayChangedChatDirection(bool isPlay) {
    // Set before the early return so that the flag follows the request even without tweens;
    // UpdateChangedChat uses it to avoid restarting a running pulse.
    _isPlayActivateChangedDirection = isPlay;
    if (_activateToggleChangedDirection.empty()) return;
    for (engine::UITweener* pulse : _activateToggleChangedDirection) {
        if (isPlay) {
            pulse->SetEnabled(true);
            pulse->PlayForward();
        } else {
            // Rewinding before disabling leaves the toggle in its resting pose instead of stopped
            // halfway through the pulse.
            pulse->ResetToBeginning();
            pulse->SetEnabled(false);
        }
    }
    if (_activateToggleBackground)
        _activateToggleBackground->color = isPlay ? engine::Color{0, 1, 0, 1} : engine::Color::White();
}

// Switches off the viewer of the old target before the target changes; afterwards it could no
// longer be found through _currentChatTarget. The kingdom viewer is switched on whether or not the
// panel is open.
void ChattingView::RefreshChatView() {
    if (ChatUIPart* current = GetChatUIPart(_currentChatTarget))
        if (current->chattingListViewer()) current->chattingListViewer()->SetListViewerActivation(false);
    // The world channel is not offered: every refresh shows the kingdom's.
    _currentChatTarget = kKingdomChannel;
    // The cast holds because Initialize stores nothing but a KingdomChatUIPart under this key.
    auto* kingdom = static_cast<KingdomChatUIPart*>(GetChatUIPart(kKingdomChannel));
    if (!kingdom) return;
    ChattingListViewer* viewer = kingdom->chattingListViewer();
    if (viewer) {
        viewer->SetScrollToEnd();
        viewer->SetListViewerActivation(true);
    }
    // This block can show the input but does not hide it, so the field stays visible after a later
    // refresh.
    if (QVConfigHandler::instance().IsCheatOn() && _isCheatEnterActive) {
        SetShown(_chatInput ? &_chatInput->gameObject() : nullptr, true);
        SetShown(_chatInputApplyButton, true);
    }
    if (_alertMessage) _alertMessage->SetText("");
    const bool hasKingdom = MyKingdomNo() != 0;
    kingdom->SetBaseButtons(hasKingdom);
    // A player without a kingdom must not keep seeing messages shown earlier, so the list is
    // emptied and its position reset. The donation wait applies to members alone and is skipped.
    if (!hasKingdom) {
        if (viewer) {
            viewer->ClearShownAllChat();
            viewer->SetResetPosition();
        }
        return;
    }
    SetNextDonationTime(*kingdom);
}

void ChattingView::RefreshChatView(int) { RefreshChatView(); }

// Serves both the send button and the input's submit. The checks run in order: empty text, length,
// cheat code, and what passes them all is sent as chat.
void ChattingView::ClickSendChatButton() {
    if (!_chatInput) return;
    // The text is copied before the field is cleared. Clearing comes ahead of the checks, so a
    // rejected text is gone from the field too.
    const std::string text = _chatInput->value();
    _chatInput->SetValue("");
    if (text.empty()) {
        ToastFailure(TableUIString::GetUIString(kEmptyTextString));
        return;
    }
    // The limit counts UTF-8 characters, not bytes: with a limit of 3, three two-byte letters make
    // 6 bytes and still pass.
    if (static_cast<int>(utf8::CharacterCount(text)) > _messageMaxLength) {
        ToastFailure(TextFormat::Format(TableUIString::GetUIString(kTooLongTextString), {_messageMaxLength}));
        return;
    }
    CheatCommandLink* cheats = CheatCommandLink::Installed();
    // A recognized code is consumed locally and never reaches the channel. With cheats off, or no
    // cheat link installed, the same text goes out as an ordinary message.
    if (QVConfigHandler::instance().IsCheatOn() && cheats && cheats->IsCheatCode(text)) {
        cheats->UseCheatCode(text);
        return;
    }
    SendChat(text);
}

void ChattingView::SendChat(const std::string& chatMessage) {
    // Scrolling down first means the sender is at the end of the list when the message comes back
    // from the server.
    ScrollToEnd();
    if (MessageServerManager_Clone* server = MessageServerManager::instance())
        server->RequestChat(static_cast<MessageProtocol::Target>(_currentChatTarget), chatMessage);
}

void ChattingView::ScrollToEnd() {
    if (ChatUIPart* part = GetChatUIPart(_currentChatTarget))
        if (part->chattingListViewer()) part->chattingListViewer()->SetScrollToEnd();
}

void ChattingView::SetCheatEnterActive() {
    _isCheatEnterActive = true;
    // The refresh is what makes the input field appear, since it is the one place that reads the
    // new flag.
    RefreshChatView();
    ToastMessage::SetMessage("[System] Activate cheat!", kToastSeconds, 0);
}

// Closes the chat in every case, then chooses: no kingdom opens the kingdom view, a current
// kingdom main view is left alone, and anything else is replaced by the info view of the player's
// own kingdom.
void ChattingView::KingdomButtonAction() {
    CloseChattingView();
    const uint64_t kingdomNo = MyKingdomNo();
    if (kingdomNo == 0) {
        if (ContentsUIBase* view = ContentsUIBase::GetView(UIViewNo::kKingdomView)) view->OpenView();
        return;
    }
    const ContentsUIBase* current = ContentsUIBase::currentView();
    if (current && current->viewNo() == UIViewNo::kKingdomMainView) return;
    // The open views are closed before the info view opens; the other way round, the new view
    // would be among those to close.
    BackButton::CloseAllOpenView();
    BackButton::AddView(UIViewNo::kContentsMainView);
    ContentsUIBase::OpenViewWithSetData(UIViewNo::kKingdomInfoView, static_cast<int64_t>(kingdomNo));
}

void ChattingView::FriendshipBattleAction() {
    // The button is hidden without a kingdom, but the request is addressed to the kingdom, so
    // membership is checked again at the click.
    if (MyKingdomNo() == 0) return;
    ScrollToEnd();
    if (MatchmakingManager* matchmaking = MatchmakingManager::instance())
        matchmaking->RequestCustomizeKingdomMatchOpen(BattleModeType::KingdomFriendshipBattle,
                                                      MatchmakingProtocol::Target::KINGDOM, kFriendshipBattleText);
}

void ChattingView::OnEnable() {
    // Stopping by name first ensures that enabling the object again does not leave two copies of a
    // routine running.
    StopRoutine(kCheckDonationRoutine);
    StopRoutine(kUpdateChangedChatRoutine);
    StartRoutine(CheckDonationData(), kCheckDonationRoutine);
    StartRoutine(UpdateChangedChat(), kUpdateChangedChatRoutine);
}

// The last sequence stays stored in the channel part, so messages that arrive while the view is
// disabled still count as new at the first check after it is enabled.
void ChattingView::OnDisable() {
    StopRoutine(kCheckDonationRoutine);
    StopRoutine(kUpdateChangedChatRoutine);
}

void ChattingView::OnDestroy() {
    // The pause action calls into this view; the manager outlives scenes.
    if (LocalPushManager* pushes = LocalPushManager::instance()) pushes->RemovePushAddWhenApplicationPauseAction(this);
    MonoSingleton<ChattingView>::OnDestroy();
}

engine::Routine ChattingView::UpdateChangedChat() {
    while (true) {
        co_await engine::WaitSeconds(kNewChatCheckSeconds);
        ChatUIPart* part = GetChatUIPart(_currentChatTarget);
        // The wait sits at the top of the loop, so this continue, taken while Initialize has not
        // yet built the parts, still pauses before the next try.
        if (!part) continue;
        const uint64_t last = StorageChatMessage::instance().GetChatLastSequence(_currentChatTarget);
        const uint64_t previous = part->SwapChatLastSequence(last);
        // The first sequence read is only a baseline, otherwise the existing history would be
        // announced as new. Reading 5 after 0 shows nothing; reading 7 after 5 does.
        if (previous == 0) continue;
        // Both states are sampled before anything changes, so one pass either sets the mark or
        // clears it. At the end means within kScrollEndMargin of the bottom; without a viewer it
        // counts as not at the end.
        const bool markShown = _alertNewChatObject && _alertNewChatObject->activeSelf();
        const bool atEnd = part->chattingListViewer() && part->chattingListViewer()->IsScrollPlacedAtEnd(kScrollEndMargin);
        SetShown(_scrollDownButtonPanel, _isChattingOpen && !atEnd);
        // An open panel marks new messages only when the reader has scrolled away from the end. A
        // closed one starts the toggle's pulse, which runs until the panel is opened or closed.
        if (last > previous) {
            if (_isChattingOpen) {
                if (!markShown && !atEnd) SetShown(_alertNewChatObject, true);
            } else if (!_isPlayActivateChangedDirection) {
                PlayChangedChatDirection(true);
            }
        } else if (markShown && atEnd) {
            SetShown(_alertNewChatObject, false);
        }
    }
}

}  // namespace krov
