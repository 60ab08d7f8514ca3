/*
 * Declares the popup together with the parts it draws for its buttons. The popup owns the parts by
 * button number and passes them their limit and new-mark query; ModePart draws the common state,
 * and WinCardModePart adds an event state through the virtual methods. The select action is read
 * at click time and may be replaced at any moment, while the new-mark query is handed on in
 * OnInitialize and has to be set before it.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/PopupBase.h"
#include "framework/enums/EventState.h"
#include "modes/menu/BattleButtonBase.h"
#include "modes/menu/BattleMenuPageTypes.h"
#include "state/records/events/EventData.h"

namespace krov {

class KROVTimer;
class ModeDetailPartBase;

// Where the battle menu page switches to another mode: one button per mode
// of the layout, locked ones refused, new ones marked, and the win-card
// event's countdown. A mode whose button carries a detail part shows it
// there, and the part's enter button chooses the mode as the button does.
class BattleModeSelectPopup : public PopupBase {
public:
    // The values are child numbers in the layout, so a change here needs the same change there.
    enum class Parts : int { kModeGridParent = 1, kCloseButton = 10 };

    class ModePart {
    public:
        // Three nested levels of child numbers: the parent under the button's root, the
        // background, lock and mark under that parent, and the label under the lock.
        enum class ModeParts : int { kParent = 1 };
        enum class ModeDetailParts : int { kDisableBackground = 1, kLock = 2, kNewMark = 3 };
        enum class LockParts : int { kLabel = 1 };

        ModePart(engine::GameObject* rootObject, BattleModeType mode);
        virtual ~ModePart() = default;
        // Derived parts may add reasons to darken the button, while the lock toast in
        // ModeButtonClickAction keeps asking IsTierLock.
        virtual bool IsDisableBackgroundActive() const { return IsTierLock(); }
        virtual bool IsNewMarkActive() const;
        virtual void SetUI();

        bool IsTierLock() const;
        // Sets both the number IsTierLock compares with and the story name on the lock label, so
        // the two cannot drift apart.
        void SetTierLimit(int limitStoryNo);
        void SetBattleMenuPageHasNewMarkActivatedReasonOnlyOneDelegate(HasNewMarkActivatedReasonOnlyOneDelegate query) {
            _battleMenuPageHasNewMarkActivatedReasonOnlyOneDelegate = std::move(query);
        }

        engine::GameObject* rootObject() const { return _rootObject.get(); }
        const std::map<int, engine::GameObject*>& parentParts() const { return _parentParts; }
        int limitStoryNo() const { return _limitStoryNo; }
        BattleModeType battleModeType() const { return _battleModeType; }
        const HasNewMarkActivatedReasonOnlyOneDelegate& battleMenuPageHasNewMarkActivatedReasonOnlyOneDelegate() const {
            return _battleMenuPageHasNewMarkActivatedReasonOnlyOneDelegate;
        }

    private:
        engine::Ref<engine::GameObject> _rootObject;
        std::map<int, engine::GameObject*> _parts;
        engine::Ref<engine::GameObject> _parentObject;
        std::map<int, engine::GameObject*> _parentParts;
        engine::Ref<engine::GameObject> _disableBackgroundObject;
        engine::Ref<engine::GameObject> _lockObject;
        engine::Ref<engine::GameObject> _newMarkObject;
        engine::Ref<engine::UILabel> _lockLabel;
        BattleModeType _battleModeType;
        // With -1 a part built without a limit stays open to users whose available story number is
        // 0 or higher.
        int _limitStoryNo = -1;
        HasNewMarkActivatedReasonOnlyOneDelegate _battleMenuPageHasNewMarkActivatedReasonOnlyOneDelegate;
    };

    // The win-card button: open only while a difficulty event runs, with the
    // countdown to its end, or to the start of the next one.
    class WinCardModePart : public ModePart {
    public:
        // Number 10 is looked up under the same parent object as the background, lock and mark, so
        // it must not clash with theirs.
        enum class WinCardModeParts : int { kTimer = 10 };
        enum class TimerParts : int { kIcon = 1, kLabel = 2 };

        WinCardModePart(engine::GameObject* rootObject, BattleModeType mode);
        bool IsDisableBackgroundActive() const override;
        void SetUI() override;
        // Answers from the state stored by the last SetUI; it does not read the event again.
        bool IsWinCardAble() const { return _winCardEventState == EventState::PROGRESS; }
        EventState winCardEventState() const { return _winCardEventState; }

    private:
        // Has to run before the base drawing, which reads the state it stores.
        void SetWinCardEventData();

        engine::Ref<engine::GameObject> _timerObject;
        engine::Ref<engine::UILabel> _timerLabel;
        engine::Ref<KROVTimer> _timer;
        // Both an absent value and an empty list mean that there is no event.
        std::optional<std::vector<EventData>> _winCardEventData;
        EventState _winCardEventState = EventState::NONE;
        // Text put before the remaining time at each tick; it tells a countdown to the start from
        // one to the end.
        std::string _timerPrefixText;
    };

    void SetBattleModeSelectAction(std::function<void(BattleModeType)> action) { _battleModeSelectAction = std::move(action); }
    // Stored for the parts OnInitialize will build; existing parts keep the query they were given.
    void SetBattleMenuPageHasNewMarkActivatedReasonOnlyOne(HasNewMarkActivatedReasonOnlyOneDelegate query) {
        _battleMenuPageHasNewMarkActivatedReasonOnlyOneDelegate = std::move(query);
    }
    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void ClosePopup() override;
    // Shared by the grid buttons and the detail parts' enter buttons. It takes the button number,
    // which is also the mode's value.
    void ModeButtonClickAction(int index);

    // Gives null for a number without a part. The popup keeps ownership of the part.
    ModePart* modePart(int index) const;
    ModeDetailPartBase* modeDetailPart(int index) const;

protected:
    void OnInitialize() override;

private:
    void SetUI();

    engine::Ref<engine::GameObject> _modeGridParent;
    // Keyed by button number. A grid child without a UIButton has no entry.
    std::map<int, std::shared_ptr<ModePart>> _modePartDictionary;
    engine::Ref<engine::UIButton> _closeButton;
    BattleModeStageIndex _battleModeStageCustomTableData;
    std::function<void(BattleModeType)> _battleModeSelectAction;
    HasNewMarkActivatedReasonOnlyOneDelegate _battleMenuPageHasNewMarkActivatedReasonOnlyOneDelegate;
    // Has entries just for buttons that contain a detail part, so a lookup may fail for a mode
    // that does have a ModePart.
    std::map<int, engine::Ref<ModeDetailPartBase>> _modeDetailPartDictionary;
};

}  // namespace krov
