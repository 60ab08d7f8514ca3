#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/ContentsUIBase.h"
#include "shopviews/EventShopArenaPassMenu.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace engine {
class UIButton;
class UILabel;
class UIPanel;
class UISprite;
}  // namespace engine

namespace krov {

enum class BattleModeType : int;
enum class LadderTier : int;

class BattleMenuPageBase;
class EventQuestBannerScrollComponent;
class EventShopBannerScrollComponent;
class GainWealthUIDirectingPoolComponent;
class ProductDirectingComponent;
class KROVTimer;
struct TimeSpan;
class BoosterPackPage;
class ServerEventShopButton;
class BoosterData;
class ContentsMainViewAdditionalPrefab;
class EventData;
class TableContentsExplanationData;
class LeagueScheduleData;

// The lobby's home screen (view 99): the menus that lead to every other view
// and popup, the play button that opens the battle menu page, and the locks
// of the contents the player has not reached yet.
class ContentsMainView : public ContentsUIBase, public ContentsPagesView {
public:
    enum class Parts : int {
        kLobbyCharacterAttackMotionButton = 1, kBoosterPackPage = 7, kArenaPassPage = 21, kBattleMenuPage = 30,
        kMapInfoMenuOpenButton = 51, kMapInfoMenu = 52, kCloseCollider = 99, kWisketSpeechBubble = 101,
        kMabbitSpeechBubble = 102, kWrappedUI = 200, kMapInfoPackPage = 500, kLadderInfoPage = 501,
        kBoosterPackCheatObject = 999, kShowImage = 1003, kDailyRewardBuff = 2001, kTemporaryPack = 2002,
        kTileDirectingObjectPool = 3000, kLobbyBlurMode = 9999
    };
    enum class WrappedUIParts : int {
        kBattleModeSelectTrans = 2, kTopRight = 200, kTopLeft = 201, kLeft = 202, kBottomLeft = 300, kBottom = 450,
        kBottomNoMargin = 451, kConnectionRewardTrans = 501
    };
    enum class TopRight : int {
        kHelpButton = 0, kWatchGameButton = 1, kRainkingInfoButton = 2, kSocialButton = 3, kOptionButton = 4,
        kEventQuestButton = 5, kNewsButton = 6, kOfferwallButton = 12, kServerEventShopButton = 13
    };
    enum class Left : int { kEventQuestBanner = 15, kEventShopBanner = 16 };
    enum class BottomLeft : int { kBoosterPackPageBtn = 5, kTileDirectingDestinationParent = 6, kOwnedPackInfo = 11 };
    enum class BoosterPackBtnActionPart : int {
        Empty = 1, GetCompleteAction = 2, HasOpenAction = 3, BattleGetAction = 4, AttendanceGetAction = 5
    };
    enum class BoosterPackInfoParts : int { AdsSlotInfo = 5 };
    static constexpr int MAX_BOOSTER_PACK_SLOT = 4;
    enum class Bottom : int {
        kPlayButton = 1, kAchievementButton = 7, kDeckSettingButton = 11, kKingdomButton = 12, kShopButton = 14,
        kDailyQuestButton = 15, kZorpGameButton = 16, kCostumeShopButton = 30
    };
    enum class DailyQuestMarkType : int { kNone = 1, kNew = 2, kReward = 3 };
    enum class MapInfoMenu : int { kWorldInfo = 1, kLeagueInfo = 2, kLeagueInfoLock = 12, kCloseBackground = 99 };

    static constexpr const char* MAP_CHANGE_SOUND = "map_change_sound";
    static constexpr const char* DIRECTING_OBJECT_NAME = "TileGainWealthUIDirectingObject";
    static constexpr int DEFAULT_CREATE_UI_DIRECTING_OBJECT = 27;
    static constexpr int DEFAULT_CREATE_UI_DELTA_VALUE_DIRECTING_OBJECT = 1;
    static constexpr const char* CHAIN_ROUTINE = "OpenContentsMainViewAdditionalPopup";
    static constexpr const char* SPEECH_BUBBLE_ROUTINE = "WaitSpeechBubble";
    static constexpr const char* OVERLAY_ROUTINE = "OpenContentsMainViewAdditionalPrefab";
    static constexpr const char* BOOSTER_PACK_STATE_ROUTINE = "SetBoosterPackState";
    static constexpr float SPEECH_BUBBLE_TICK = 0.1f;
    static constexpr const char* OFFERWALL_ROUTINE = "CheckOfferwallActivation";
    static constexpr float OFFERWALL_CHECK_SECONDS = 1.0f;

    void OpenView() override;
    void CloseView() override;
    void SetUI();
    // Where a player in the tutorial must go next (0: from the current step).
    void ShowTutorialMainView(int nextSectionTutorialTableNo);
    void ShowTutorialCheck(int nextSectionTutorialTableNo);
    // The content locks and, from step 900 on, the top bar's plus buttons.
    void SetTutorialUI(int tutorialTableNo);
    void ProcessTutorialAddtionalAction(int tableNo, bool isSaveConditionSatisfy,
                                        std::function<void(bool)> blockerSettingAction,
                                        std::function<void(bool isContinue)> processFinishAction);
    bool ShowSoftTutorial();

    // Each member's "new" mark shows exactly when its rule holds.
    void SetTopRightMenuNewIcon(const std::vector<TopRight>& members);
    void SetBottomMenuNewIcon(const std::vector<Bottom>& members);
    bool CheckTopRightMenuNewIcon(TopRight member) const;
    bool CheckBottomMenuNewIcon(Bottom member);
    void SetDailyQuestMarkIcon();
    DailyQuestMarkType GetDailyQuestMarkType() const;
    bool HasAnyNotCompletedDailyQuest() const;
    enum class ConnectionRewardParts : int { kConnectionRewardButton = 1 };
    enum class ConnectionRewardButtonParts : int { kGetRewardIcon = 1, kTimer = 11 };
    // Hidden without a reward record; collectable (icon playing, no timer) once
    // the reward time has come; else counting down to the reward or, with
    // every reward received, to the reset.
    void SetConnectionRewardButton();
    void OpenConnectionRewardInfoPopup();
    // The countdown's tick writes the time left; its end redraws the button.
    void ConnectionRewardTimerAction(TimeSpan remaining);
    void ConnectionRewardTimerEndAction();

    // Wisket's rotation of hints: the waiting rows within the player's tier,
    // by their flow, each shown after its play time for its exposure time,
    // starting over after the table's pause.
    void SpeechBubbleOnOff(bool isOn);
    void SetWaitSpeechBubble();
    void AddWaitSpeechBubbleList(const TableContentsExplanationData* row);
    const std::vector<const TableContentsExplanationData*>& waitSpeechBubbleList() const { return _waitSpeechBubbleList; }
    // The overlays one at a time: each is activated once the one before is closed or did not open.
    void CheckContentsMainViewAdditionalPrefab();
    // Both carousels show from the second ladder tier on.
    void SetEventBanners();
    void CloseAllContentsMainViewAddtionalPrefab();

    // The gains of the last visit outside the lobby fly into the top bar once.
    void UpdateFixedUI();
    // After the new-arena popup: the lobby's music, the new tier's lobby and the gains.
    void WorldOpenPopupCloseAction();
    void UpdateLobbyBGM();
    // The tier's lobby background and the card the player keeps in the lobby.
    void RefreshLobbyData();
    void PlayGuideUnitSound();
    void SetTileDirecting(int gainTileValue, float directingTime, float durationTime);

    // The back key: the chat, the battle menu page and its sub-pages, the booster pack page.
    bool IsOpenPages() override;
    void OpenPagesClose() override;
    void SetWrappedVisible(bool isVisible);
    // The arena pass of the battle menu page, where the event shop sells the pass.
    void OpenArenaPassMenuPage();
    bool IsArenaPassPageOpen() const;

    void PlayButtonClick();
    void BattleModeEnterAction(BattleModeType battleModeType);
    void KingdomButtonClick();
    void OpenOptionPopup();
    void OpenEventPopup();
    void OpenEventShopPopup();
    void OpenNews();
    void OpenRecordRoom();
    void OpenZorpGameView();
    void OpenCostumeShopView();
    void RankingButtonClick();
    void OpenDailyQuestPopup();
    void OpenBoosterPage();
    // Opens the pack page only when a pack can be opened now.
    void OpenBoosterPackWhenBoosterPackCheck();
    // The four pack slots and the advertisement slot, each drawn by its pack's kind.
    void SetBoosterPackInfo();
    static std::string GetOwnedPackSimpleImageName(const BoosterData* boosterData);
    // Empty, or HasOpenAction when the player has a pack to open now; run
    // as a named routine that each refresh stops and starts again.
    engine::Routine SetBoosterPackState();
    void RestartBoosterPackState();
    void LeagueInfoLockButtonClick();
    void CloseMapInfoMenu();
    // Below the second tier the menu stays closed; the league button needs a
    // current or previous league schedule, else its lock button shows.
    void OpenMapInfoMenu();
    void OpenWorldInfoPage();
    void OpenLeagueInfoPage();
    // The offerwall pays candy, which flies from its button to the candy bar.
    void OpenOfferwall();
    // Until the offerwall is ready, the view asks it again every second.
    bool isCheckingOfferwall() const { return !_offerwallCheck.IsDone(); }
    // The name of a view or popup number member ("kDeckView", "kHelpPopup");
    // an empty, unknown or unregistered name opens nothing.
    void OpenContentsView(const std::string& viewNo);
    void OpenPopup(const std::string& popupNo);
    // "OpenContentsView" and "OpenPopup" with a name, for the controls a layout binds to them.
    bool OnMessage(std::string_view name, const engine::MessageArgs& args) override;
    // The overlays again, as after the battle menu page closes.
    void CloseBattleMenuPageAction();
    // Kept for the controls that may name them; the home has nothing for them to do.
    void ActivateOfferwall(bool /*isActive*/) {}
    void SetWorldRaidNewIcon() {}
    void BattleModeSelectAction(BattleModeType /*battleModeType*/, bool /*isOn*/) {}
    bool SetSeparateNewMark(int /*no*/) { return true; }
    void AttackMotionButtonClick() {}

    int dailyQuestLockLimitStoryNo() const { return _dailyQuestLockLimitStoryNo; }
    int costumeShopLockLimitStoryNo() const { return _costumeShopLockLimitStoryNo; }
    int zorpGameLockLimitStoryNo() const { return _zorpGameLockLimitStoryNo; }
    bool isUnprovidedCouponCheck() const { return _isUnprovidedCouponCheck; }
    bool isShowDonatedCheck() const { return _isShowDonatedCheck; }

protected:
    void OnInitialize() override;

private:
    engine::GameObject* WrappedGroup(WrappedUIParts group) const;
    engine::GameObject* GroupMember(WrappedUIParts group, int member) const;
    void BindWidgets();
    void Bind(engine::GameObject* object, void (ContentsMainView::*handler)());
    void BindLockedButtons();
    void ReadLockThresholds();
    // A kingdom season not seen yet, or a kingdom battle reward to claim.
    bool IsKingdomNew() const;
    // The marks a popup can change are refreshed when it closes.
    void OpenPopupRefreshingMarks(UIPopupNo no, void (*refresh)(ContentsMainView&));
    engine::Routine CheckOfferwallActivation();
    void BindMarks();
    void BindEventBanners();
    void BindConnectionReward();
    void BindBoosterPackSlots();
    engine::Routine WaitSpeechBubble();
    bool IsSpeechBubbleShown(const TableContentsExplanationData& row) const;
    void HideSpeechBubbles();
    engine::Routine OpenContentsMainViewAdditionalPrefab();
    void OpenBattleMenuPageLeftOpen();
    void BattleMenuPageClosed();
    // The mode selection panel, when the menus hold one, is hosted by the
    // home: it fades the menus while a mode is played. Its layout's controls
    // open it.
    void HostBattleModeSelectTrans();
    // Below the threshold the content stays locked: a toast names the sub-story that opens it.
    bool ToastWhenLocked(int limitStoryNo) const;
    // The popups that wait for the player on entering the lobby, one at a time.
    engine::Routine OpenContentsMainViewAdditionalPopup();
    void RestartPopupChain();
    // Opens a registered popup of the chain and marks it open until its
    // close; false (nothing to wait for) when the scene lacks it.
    static bool OpenChainPopup(UIPopupNo no, const std::shared_ptr<bool>& isPopupOpen,
                               std::function<void()> afterClose = {});
    // The promotion: the tier's scenario first when its row names one, then
    // the new-arena popup; false when neither could be opened.
    bool OpenPromotionPopups(LadderTier tier, const std::shared_ptr<bool>& isPopupOpen);
    bool OpenWorldOpenPopup(LadderTier tier, const std::shared_ptr<bool>& isPopupOpen);

    engine::Ref<engine::UIPanel> _wrappedUIParentPanel;
    engine::Ref<engine::GameObject> _helpButton;
    engine::Ref<engine::GameObject> _watchGameButton;
    engine::Ref<engine::GameObject> _rankingMenuButton;
    engine::Ref<engine::GameObject> _socialButton;
    engine::Ref<engine::GameObject> _optionButton;
    engine::Ref<engine::GameObject> _eventQuestBtn;
    engine::Ref<engine::GameObject> _newsBtn;
    engine::Ref<engine::GameObject> _offerwallShopBtn;
    engine::Ref<engine::GameObject> _boosterPackPageOpenButton;
    engine::Ref<engine::GameObject> _boosterPackInfoParent;
    engine::Ref<engine::GameObject> _playButton;
    engine::Ref<engine::GameObject> _achievementButton;
    engine::Ref<engine::GameObject> _deckSettingButton;
    engine::Ref<engine::GameObject> _kingdomButton;
    engine::Ref<engine::GameObject> _shopButton;
    engine::Ref<engine::GameObject> _dailyQuestButton;
    engine::Ref<engine::GameObject> _zorpGameButton;
    engine::Ref<engine::GameObject> _costumeShopButton;
    engine::Ref<engine::GameObject> _dailyQuestLockObject;
    engine::Ref<engine::GameObject> _costumeShopLockObject;
    engine::Ref<engine::GameObject> _zorpGameLockObject;
    engine::Ref<engine::GameObject> _kingdomLockObject;
    engine::Ref<engine::GameObject> _mapInfoMenuParent;
    engine::Ref<engine::GameObject> _worldInfoButton;
    engine::Ref<engine::GameObject> _arenaLeagueInfoButton;
    engine::Ref<engine::GameObject> _arenaLeagueInfoLockButton;
    engine::Ref<engine::GameObject> _lobbyBlurBG;
    engine::Ref<BattleMenuPageBase> _battleMenuPage;
    engine::Ref<BoosterPackPage> _boosterPackPage;
    // The derived table indexes, taken once the view starts.
    std::shared_ptr<TableCustomDataManager::TutorialSectionTableNoData> _tutorialSectionTableNoCustomData;
    std::shared_ptr<TableCustomDataManager::BattleModeStageData> _battleModeStageCustomTableData;
    engine::Ref<EventQuestBannerScrollComponent> _eventQuestBanner;
    engine::Ref<EventShopBannerScrollComponent> _eventShopBanner;
    void GoToStoryMode();
    void OpenDeckView();

    bool _isBattleModePageOpenCheck = true;
    bool _isFirstTutorialStoryPageSetting = false;
    int _dailyQuestLockLimitStoryNo = -1;
    int _costumeShopLockLimitStoryNo = -1;
    int _zorpGameLockLimitStoryNo = -1;
    bool _isUnprovidedCouponCheck = false;
    bool _isShowDonatedCheck = false;
    bool _isShowInGameWealthDirection = false;
    std::shared_ptr<LeagueScheduleData> _leagueInfoScheduleData;
    engine::RoutineHandle _offerwallCheck;
    engine::Ref<engine::GameObject> _deckNewMark;
    engine::Ref<engine::GameObject> _kingdomNewMark;
    engine::Ref<engine::GameObject> _shopNewMark;
    engine::Ref<engine::GameObject> _shopTempNewSpecialMark;
    engine::Ref<engine::GameObject> _costumeShopNewMark;
    engine::Ref<engine::GameObject> _dailyQuestNewMark;
    engine::Ref<engine::GameObject> _dailyQuestRewardMark;
    engine::Ref<engine::GameObject> _achievementNewMark;
    engine::Ref<engine::GameObject> _optionButtonNewMark;
    engine::Ref<engine::GameObject> _eventQuestNewMark;
    engine::Ref<engine::GameObject> _watchGameNewMark;
    engine::Ref<engine::GameObject> _rankingNewMark;
    engine::Ref<engine::GameObject> _socialNewMark;
    std::map<TopRight, engine::Ref<engine::GameObject>> _topRightMenuNewMarkObjectDictionary;
    std::map<Bottom, engine::Ref<engine::GameObject>> _bottomMenuNewMarkObjectDictionary;
    std::map<DailyQuestMarkType, engine::Ref<engine::GameObject>> _dailyQuestMarkObjectDictionary;
    engine::Ref<engine::GameObject> _connectionRewardButton;
    engine::Ref<ServerEventShopButton> _serverEventShopButton;
    engine::Ref<engine::GameObject> _connectionRewardGetIcon;
    engine::Ref<engine::UILabel> _connectionRewardTimerLabel;
    engine::Ref<KROVTimer> _connectionRewardTimer;
    engine::Ref<GainWealthUIDirectingPoolComponent> _gainWealthUIDirectingPoolComponent;
    engine::Ref<ProductDirectingComponent> _productDirectingComponent;
    engine::Ref<engine::GameObject> _tileDirectingDestination;
    std::map<int, engine::Ref<engine::UISprite>> _boosterPackInfoDic;
    engine::Ref<engine::UILabel> _wisketSpeech;
    engine::Ref<engine::UILabel> _mabbitSpeech;
    std::vector<const TableContentsExplanationData*> _waitSpeechBubbleList;
    int _waitSpeechDataIdx = -1;
    // The win-card event of the plunder rows' conditions; the lobby never sets it.
    std::shared_ptr<EventData> _winCardEventData;
    std::vector<engine::Ref<ContentsMainViewAdditionalPrefab>> _contentsMainViewAdditionalPrefabList;
    std::map<BoosterPackBtnActionPart, engine::Ref<engine::GameObject>> _boosterPackActionObtList;
};

// The event shop's arena-pass page reaches the home view (view 99) through this.
class ArenaPassMenuOfMainView : public EventShopArenaPassMenu {
public:
    bool HasMainView() const override;
    bool IsArenaPassPageOpen() const override;
    void OpenArenaPassMenuPage() override;
};

}  // namespace krov
