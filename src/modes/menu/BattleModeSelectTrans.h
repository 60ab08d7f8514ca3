#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/DateTime.h"
#include "framework/NumberedRegistry.h"
#include "framework/TimeSpan.h"
#include "modes/menu/BattleButtonBase.h"
#include "modes/menu/BattleMenuPageTypes.h"
#include "modes/menu/KROVBattleScheduleTimer.h"

namespace engine {
class UILabel;
class UISprite;
class UITexture;
}  // namespace engine

namespace krov {

class BattleMenuPageBase;
class ModeDetailPartBase;
class TrophyUIComponent;

// The full view of the battle modes: one card per mode with its name, its
// season, its countdown, the player's standing or tries, the story lock and
// the new mark. An open card records the
// mode as the last entered one and opens the battle menu page on it; the
// mini-game card opens the mini-game view.
class BattleModeSelectTrans : public engine::Component {
public:
    enum class Parts : int {
        kBattleModeParent = 1, kBattleModeInfo = 2, kCurModeImage = 3, kBattlePlay = 4, kBattleMenuPage = 30,
        kGuideUnitName = 31
    };

    class ModePartBase {
    public:
        enum class ModeDetailParts : int {
            kDisableBackground = 1, kLock = 2, kNewMark = 3, kModeName = 41, kStroke = 42, kOffStroke = 43, kNoSeason = 50
        };
        enum class LockParts : int { kLabel = 1 };
        static constexpr const char* BLUE_ON = "mode_on_blue";
        static constexpr const char* RED_ON = "mode_on_red";
        // Cleared whenever the panel opens.
        static inline ModePartBase* current = nullptr;

        ModePartBase(engine::GameObject* rootObject, BattleModeType mode);
        virtual ~ModePartBase() = default;
        virtual bool IsInSeasonUIActive() const { return !isTierLock() && !_isNoSeason; }
        virtual bool IsNewMarkActive() const {
            return _battleMenuPageHasNewMarkActivatedReasonOnlyOneDelegate &&
                   _battleMenuPageHasNewMarkActivatedReasonOnlyOneDelegate(_battleModeType);
        }
        virtual bool GetSeasonOpenCondition() const { return true; }
        virtual void SetUI();

        void SetTierLimit(int limitStoryNo);
        void SetNewMarkQuery(HasNewMarkActivatedReasonOnlyOneDelegate query) {
            _battleMenuPageHasNewMarkActivatedReasonOnlyOneDelegate = std::move(query);
        }
        // Locked while the player's sub-story is below the limit.
        bool isTierLock() const;
        int limitStoryNo() const { return _limitStoryNo; }
        BattleModeType battleModeType() const { return _battleModeType; }

    protected:
        template <class T>
        T* Part(int no) const {
            return PartOf<T>(_parts, no);
        }
        const std::map<int, engine::GameObject*>& parts() const { return _parts; }

        // The strokes of the lock the player's story progress gives now.
        void ReadTierLock();

    private:
        std::map<int, engine::GameObject*> _parts;
        engine::Ref<engine::GameObject> _disableBackgroundObject;
        engine::Ref<engine::GameObject> _lockObject;
        engine::Ref<engine::UILabel> _lockLabel;
        engine::Ref<engine::GameObject> _newMarkObject;
        engine::Ref<engine::GameObject> _noSeasonUI;
        engine::Ref<engine::UILabel> _modeName;
        engine::Ref<engine::UISprite> _stroke;
        engine::Ref<engine::GameObject> _offStroke;
        BattleModeType _battleModeType;
        int _limitStoryNo = -1;
        bool _isNoSeason = false;
        HasNewMarkActivatedReasonOnlyOneDelegate _battleMenuPageHasNewMarkActivatedReasonOnlyOneDelegate;
    };

    // A card of a scheduled mode: its phase object and, before the window
    // opens, the countdown.
    class ModePartWithTimerBase : public ModePartBase {
    public:
        enum class ScheduleParts : int { kRunningStateUI = 10, kTimerUI = 11 };
        enum class TimerUIParts : int { kRemainingTimeLabel = 1 };
        enum class ProcessResultUIParts : int { kParticleParent = 1 };
        struct Window {
            DateTime start;
            DateTime end;
            int resultProcessingTimeSeconds = 0;
        };

        ModePartWithTimerBase(engine::GameObject* rootObject, BattleModeType mode);
        bool IsInSeasonUIActive() const override;
        void SetUI() override;
        virtual void TimerAction(TimeSpan remaining);
        virtual void TimerEndAction(KROVBattleScheduleTimer::RunningState state);
        // The mode's window; none without a season.
        virtual std::optional<Window> SetTimerData() const { return std::nullopt; }

        KROVBattleScheduleTimer* scheduleTimer() const { return _scheduleTimer.get(); }
        engine::GameObject* particleParent() const { return _particleParent.get(); }

    private:
        void ShowRunningState(KROVBattleScheduleTimer::RunningState state);

        engine::Ref<engine::GameObject> _scheduleTimerUIParent;
        engine::Ref<engine::GameObject> _runningStateUIParent;
        std::map<int, engine::GameObject*> _runningStateUIDictionary;
        engine::Ref<engine::UILabel> _remainingTimeLabel;
        engine::Ref<KROVBattleScheduleTimer> _scheduleTimer;
        engine::Ref<engine::GameObject> _particleParent;
    };

    void Initialize(std::function<void(bool)> visibleControllAction, std::function<void()> battleMenuPageCloseAction,
                    BattleMenuPageBase* battleMenuPage);
    void SetBattleMenuPageHasNewMarkActivatedReasonOnlyOne(HasNewMarkActivatedReasonOnlyOneDelegate query) {
        _battleMenuPageHasNewMarkActivatedReasonOnlyOneDelegate = std::move(query);
    }
    void OpenTrans();
    // "OpenTrans", for the controls a layout binds to it.
    bool OnMessage(std::string_view name, const engine::MessageArgs& args) override;
    void SetDetailPartWithLastBattleMode();
    void ModePartClickAction(int index);
    void EnterInModeButtonClickAction(BattleModeType battleModeType);
    void BattleModePartAction(int battleMode, bool /*isTutorial*/) { ModePartClickAction(battleMode); }
    void BattleModeEnterAction(BattleModeType battleMode) { EnterInModeButtonClickAction(battleMode); }
    void SetModeButtonsParticleParentsActive(bool isActive);

    // The hosted battle menu page; without one these do nothing or answer false.
    void OpenBattleMenuPage();
    void CloseBattleMenuPage();
    bool IsBattleModePageOpen() const;
    bool IsOtherPageOpen() const;
    void CloseOtherOpendPage();
    void OpenArenaPassPage();
    bool IsArenaPassPageOpen() const;

    bool isInitialized() const { return _battleMenuPage != nullptr; }
    BattleMenuPageBase* battleMenuPage() const { return _battleMenuPage.get(); }
    ModePartBase* modePart(int index) const;

private:
    void SetUI();
    void BattleMenuPageCloseAction();

    std::map<int, std::shared_ptr<ModePartBase>> _modePartDictionary;
    // Stays empty: the mode detail parts live in the mode selection popup.
    std::map<int, engine::Ref<ModeDetailPartBase>> _modeDetailPartDictionary;
    engine::Ref<BattleMenuPageBase> _battleMenuPage;
    engine::Ref<engine::UILabel> _guideUnitName;
    BattleModeStageIndex _battleModeStageCustomTableData;
    HasNewMarkActivatedReasonOnlyOneDelegate _battleMenuPageHasNewMarkActivatedReasonOnlyOneDelegate;
    std::function<void(bool)> _wrappedUIVisibleControllAction;
    std::function<void()> _battleMenuPageCloseAction;
};

}  // namespace krov
