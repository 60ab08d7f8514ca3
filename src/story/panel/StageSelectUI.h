/*
 * Declares the stage row, its buttons, the card of the selected stage and the line for a clear
 * condition. The row owns the button pool and hands the chosen button to the card, which holds it
 * by Ref and reads its table row, record and state. Each component finds its children by the
 * numeric keys in its enums, so those numbers have to match the child numbering of the prefabs.
 * Components are initialized first, then given callbacks, then data.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/ObjectPoolingList.h"

namespace engine {
class SpringPanel;
class UIButton;
class UIDragScrollView;
class UIGrid;
class UILabel;
class UIScrollView;
class UISprite;
class UITexture;
class UITweener;
}  // namespace engine

namespace krov {

class SubStoryData;
class TableSubStoryData;

// One stage of the world's row: its picture, name, and whether it is
// locked, open or cleared by the player's record and progress.
class StoryModeStageInfoItem : public engine::Component, public ObjectPoolingBase {
public:
    // Keys under which ObjectInitialize finds the button's children; a changed number here needs
    // the same change in the prefab.
    enum class Parts : int {
        DisableBackground = 0, Background = 1, SelectedObject = 2, StageNumber = 3, ClearObject = 4, LockObject = 5,
        LatestStageFlag = 6
    };
    // The stage is locked, open, or cleared with its reward taken. A stage with met conditions but
    // an untaken reward is still kOpen.
    enum class StageState : int { kLock = 1, kOpen = 2, kCleared = 3 };

    void ObjectInitialize() override;
    void SetData(const TableSubStoryData* subStoryTableData, int prevSubStoryTableLink);
    // Works out the state again from current progress and redraws the marks; needs a row from
    // SetData.
    void UpdateState();
    void SetNextStage(bool isNextStage);
    void SetDragScrollViewActive(bool isActive);
    void SetSelected(bool isSelected);
    void SetLatestStage(bool isLatestStage);
    // Holds a single handler: setting another replaces the first.
    void SetOnClick(std::function<void(StoryModeStageInfoItem*)> clickAction) { _onClickAction = std::move(clickAction); }
    void ClickEvent();

    // Null until SetData has accepted a row.
    const TableSubStoryData* subStoryTableData() const { return _subStoryTableData; }
    // A reference to the cached pointer, which may be null and is replaced by the next SetData or
    // UpdateState. Copy the shared pointer to keep the record beyond that.
    const std::shared_ptr<SubStoryData>& subStoryData() const { return _subStoryData; }
    StageState currentStageState() const { return _currentStageState; }
    bool isNextStage() const { return _isNextStage; }

private:
    void SetActive(engine::Ref<engine::GameObject>& object, bool active);

    engine::Ref<engine::UIButton> _button;
    engine::Ref<engine::UIDragScrollView> _dragScrollView;
    engine::Ref<engine::UITexture> _disableBackground, _background;
    engine::Ref<engine::GameObject> _selectedObject, _clearFlag, _lockObject, _latestStageFlag;
    engine::Ref<engine::UILabel> _stageNumberLabel;
    // Not owned; the table row must outlive the button's use of it.
    const TableSubStoryData* _subStoryTableData = nullptr;
    std::shared_ptr<SubStoryData> _subStoryData;
    int _prevSubStoryTableLink = -1;
    // Locked until the first UpdateState, so an unfilled button never counts as open.
    StageState _currentStageState = StageState::kLock;
    bool _isNextStage = false;
    std::function<void(StoryModeStageInfoItem*)> _onClickAction;
    bool _isInitialized = false;
};

// The selected stage's card: picture, name, three stars, marks and detail
// icons, with the star and clear-mark animations played after a battle or
// a reward claim; their ends call back the panel.
class SelectedStageInfo : public engine::Component {
public:
    // The numbers are lookup keys, not positions, so the gaps between them have no effect.
    enum class Parts : int {
        DisableBackground = 0, Background = 1, StageNumber = 2, ClearObject = 3, LockObject = 4, DetailIconGrid = 5,
        StarGrid = 10, LatestStageFlag = 20, RepeatRewardFlag = 30
    };
    enum class DetailIconParts : int { MapEffectIcon = 1, StoryIcon = 2, RepeatIcon = 3, RepeatRewardIcon = 4 };
    // Seconds before an animated star starts, to which the sequence step below is added.
    static constexpr float TWEEN_DEALY_BASE = 0.7f;
    static constexpr float TWEEN_DEALY_PER_ACTIVATE_INDEX = 0.3f;

    // Either function may be left empty. They run after the forced star or clear mark update,
    // delayed only if something was animated.
    struct ForceUpdateCallbackData {
        std::function<void()> forceStarUpdateCallback;
        std::function<void()> forceClearFlagUpdateCallback;
    };

    // A star of the card: lit or unlit, its lighting played by the tweens on the lit star.
    class Star {
    public:
        enum class Parts : int { Enable = 1, Disable = 2 };
        explicit Star(engine::GameObject* root);
        // The sequence matters only with useTween; ForceUpdateStars numbers the animated stars
        // from 1.
        void Active(bool useTween, int activeSequance);
        void Deactive();
        // Uses the tweens' current delays, so ask after Active to include the delay it set.
        float TweenLength() const;

    private:
        engine::Ref<engine::GameObject> _rootObject, _enable, _disable;
        std::vector<engine::Ref<engine::UITweener>> _tweens;
    };

    // The clear mark, its appearance played by its tweens.
    class ClearFlag {
    public:
        // The null default lets the card hold a mark before Initialize has found the real one.
        // Such a mark has no object and no tweens, so its methods do nothing and its length is 0.
        explicit ClearFlag(engine::GameObject* root = nullptr);
        void SetActive(bool active);
        void Play();
        float TweenLength() const;

    private:
        engine::Ref<engine::GameObject> _rootObject;
        std::vector<engine::Ref<engine::UITweener>> _tweens;
    };

    void Initialize();
    void SetData(StoryModeStageInfoItem* selected);
    void SetForceUpdateCallbackData(ForceUpdateCallbackData callbackData) { _callbackData = std::move(callbackData); }
    // Both vectors are indexed by star and must be equally long, with at least one entry per star.
    void ForceUpdateStars(const std::vector<bool>& activeConditions, const std::vector<bool>& playTweenConditions);
    void ForceUpdateClearFlag(bool active, bool playTween);
    void ForceStarUpdateCallback();
    void ForceClearFlagUpdateCallback();

private:
    void SetUI();
    engine::GameObject* DetailIcon(DetailIconParts part) const;

    std::vector<Star> _starList;
    // The button belongs to the row's pool, so the card only refers to it and checks the Ref
    // before drawing.
    engine::Ref<StoryModeStageInfoItem> _target;
    ForceUpdateCallbackData _callbackData;
    engine::Ref<engine::UITexture> _disableBackground, _background;
    engine::Ref<engine::UILabel> _stageNumberLabel;
    ClearFlag _clearFlag;
    engine::Ref<engine::GameObject> _lockObject, _latestStageFlag, _repeatRewardFlag;
    engine::Ref<engine::UIGrid> _detailIconGrid;
    // Filled once from the grid's children by Initialize and read through DetailIcon; stays empty
    // without a grid.
    std::map<int, engine::GameObject*> _detailIcons;
    bool _isInitialized = false;
};

// The row of the world's stages under the selected stage's card; a row of
// more than five stages scrolls to the selection.
class StageSelectUI : public engine::Component {
public:
    // Two levels of keys: these are children of the row itself, those in the next enum are
    // children of the scroll view part.
    enum class Parts : int { SelectedStageInfo = 1, StageButtonScrollView = 2 };
    enum class StageButtonScrollViewParts : int { StageScrollView = 1 };
    // The row scrolls only above this count: five stages stay still, six can be dragged and
    // sprung.
    static constexpr int STAGE_INFO_IN_SCROLL_VIEW_MAX = 5;
    // Limits for the x of the scroll view when it springs to a selection; the minimum must not
    // exceed the maximum, as std::clamp requires.
    static constexpr float STAGE_SCROLL_MAXIMUM_X = 0;
    static constexpr float STAGE_SCROLL_MINIMUM_X = -402;
    static constexpr float STAGE_SCROLL_ADDITIONAL_X = 160;
    static constexpr const char* STAGE_INFO_PATH = "ListItem/StoryModeStageInfoItem";
    using StageButtonClickCallback = std::function<void(StoryModeStageInfoItem*)>;

    void Initialize();
    void SetData(std::vector<const TableSubStoryData*> subStoryTableDataList);
    // Rebuilds the row from the last list given, which also returns the selection to the automatic
    // choice.
    void SetUI() { SetStageButtonUI(); }
    void SetCallbackDatas(StageButtonClickCallback stageButtonClickCallback,
                          SelectedStageInfo::ForceUpdateCallbackData callbackData);
    // Also used by the row build, so the click callback is called for automatic selections too.
    void Select(StoryModeStageInfoItem* item);
    StoryModeStageInfoItem* GetStageButton(int index) const;
    StoryModeStageInfoItem* FindStageButton(const std::function<bool(StoryModeStageInfoItem*)>& predicate) const;

    SelectedStageInfo* selectedStageInfo() const { return _selectedStageInfo.get(); }
    // Null until a first stage has been selected.
    StoryModeStageInfoItem* currentStageButton() const { return _currentStageButton.get(); }
    std::vector<StoryModeStageInfoItem*> stageButtonList() const;

private:
    void SetStageButtonUI();
    void SpringToSelection();

    engine::Ref<SelectedStageInfo> _selectedStageInfo;
    engine::Ref<engine::UIScrollView> _stageScrollView;
    engine::Ref<engine::UIGrid> _stageButtonGrid;
    engine::Ref<engine::SpringPanel> _stageScrollSpringPanel;
    // The scroll view's position as found by Initialize, put back at every row build.
    engine::Vec3 _stageScrollOriginPosition{};
    // Created by Initialize; methods that use it test for null, so calls made earlier have no
    // effect.
    std::unique_ptr<ObjectPoolingList<StoryModeStageInfoItem>> _stageButtonList;
    std::vector<const TableSubStoryData*> _subStoryTableDataList;
    engine::Ref<StoryModeStageInfoItem> _currentStageButton;
    StageButtonClickCallback _stageButtonClickCallback;
    bool _needToSpring = false;
    bool _isInitialized = false;
};

}  // namespace krov

namespace krov {

// One clear condition of the selected stage: its text, the quantity still
// asked for and a lit or unlit star.
class StoryModeClearConditionInfo : public engine::Component {
public:
    enum class Parts : int { ClearIcon = 1, DescriptionLabel = 2, QtyLabel = 3 };

    void Initialize();
    // Initialize must have run for anything to appear, since the labels and the icon are found
    // there.
    void SetData(const std::string& description, const std::string& targetQty, bool isCleared);

    // Returns the text from the last SetData, empty before that.
    const std::string& description() const { return _description; }
    bool isCleared() const { return _isCleared; }

private:
    engine::Ref<engine::UISprite> _clearIcon;
    engine::Ref<engine::UILabel> _descriptionLabel, _qtyLabel;
    std::string _description, _targetQty;
    bool _isCleared = false;
    bool _isInitialized = false;
};

}  // namespace krov
