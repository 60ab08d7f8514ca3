/*
 * Runs one draw of the shop from the character's entrance to the turned result tiles. The popup
 * moves through its GachaDirectingFlow steps, taking timing events from the character's controller
 * and finish callbacks from the results object. That object picks one of two layouts and deals
 * PackDirectionData to the tiles, which report clicks and finished turns back through
 * std::function members. PackDirectionData is shared by pointer between popup, results and tiles,
 * so a change to an entry is seen by whichever of them holds it. Callbacks are handed down through
 * the Initialize and SetActions calls and have to be in place before the animations that fire them
 * start.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/Tween.h"
#include "framework/GlobalPopupBase.h"

namespace engine {
class Animator;
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

// These names stay incomplete here, which is enough because the header uses them through pointers,
// references and shared_ptr. Holding one by value, or calling into one inline, would need its full
// definition.
class PackDirectionData;
class PackOpenResultAcquireListItem;
class ShopWealthUIComponent;
class TableCardData;
class TableShopItemPackData;
class WaitForSeconds;
class ProductData;
class ShopBuyItemData;
// Declaring an enum with its underlying type makes it complete, so the classes below can store it
// by value without its enumerators. The definition must keep int as its type or the two
// declarations conflict.
enum class SpecialRarityType : int;
enum class WealthType : int;

// Sits on the draw's character: plays its states and passes the
// animation's timing events to the popup, each at most once per draw.
class GachaAnimationEventController : public engine::Component {
public:
    enum class AnimationType : int { kAppear1 = 1, kAppear2 = 2, kInteration = 3, kOpenNormal = 4, kOpenRare = 5 };
    enum class AnimationEventType : int { kWaitInteraction = 1, kStartCardDirecting = 2, kAnimationEnd = 3 };
    using EventAction = std::function<void(AnimationEventType)>;
    static const std::map<AnimationType, std::string> ANIMATION_TYPE_STRING;

    void Initialize(EventAction animationEventAction);
    // UserInteraction takes no argument and chooses the opening by rarity, so this draw's rarity
    // has to be set before the swipe is accepted.
    void SetData(SpecialRarityType specialRarityType);
    void PlayAnimation(AnimationType animationType);
    // The swipe was accepted: opens rare for Special and Limited, else normal.
    void UserInteraction();
    void SendEvent(AnimationEventType animationEventType);
    // The animation's timing events arrive as "SendEvent" with the event number.
    bool OnMessage(std::string_view name, const engine::MessageArgs& args) override;

    // Lets the popup ask whether a swipe is currently of use; the controller keeps this state
    // itself, apart from the popup's own flow.
    bool isWaitUserInteraction() const { return _isWaitUserInteraction; }

private:
    engine::Animator* _animator = nullptr;
    // Records per event whether it has already gone out. Events are limited to one per draw, so
    // when a controller is reused these marks must be cleared between draws, or the second draw
    // would stall waiting for an event that is held back.
    std::map<AnimationEventType, bool> _isSendAnimationOnce;
    EventAction _animationEventAction;
    SpecialRarityType _specialRarityType{};
    bool _isWaitUserInteraction = false;
    bool _isInitialize = false;
};

// One tile of the draw results: face down, turning, face up.
class GachaOpenResultAcquireListItem : public engine::Component {
public:
    // The order of the values matters: isOpen() compares with >, so a state that counts as opened
    // must stay above kIdle.
    enum class DirectingState : int { kIdle = 1, kOpen = 2, kOpend = 3 };
    enum class Parts : int {
        kIdleDirecting = 1,
        kOpenDirecting = 2,
        kOpendDirecting = 3,
        kPackResultListItemParent = 10,
        kWealthParent = 20,
        kButton = 100
    };
    enum class WealthParts : int { kIconSprite = 1, kValueLabel = 2 };
    static const std::map<DirectingState, std::string> ANIMATION_STATE_STRING;
    using TileAction = std::function<void(GachaOpenResultAcquireListItem*)>;

    // The look of one state: its card back and one effect per special rarity.
    struct DirectingPart {
        enum class DirectingParts : int { kCardBackSprite = 1, kNoneEffect = 10, kNormalEffect = 11, kSpecialEffect = 12, kLimitedEffect = 13 };
        // These are plain pointers that own nothing. They are null for a part built without a
        // root, as the three parts of a new tile are, so they can be used only after real roots
        // have been assigned.
        engine::GameObject* _rootObject = nullptr;
        engine::UISprite* _cardBackSprite = nullptr;
        engine::GameObject* _noneEffect = nullptr;
        engine::GameObject* _normalEffect = nullptr;
        engine::GameObject* _specialEffect = nullptr;
        engine::GameObject* _limitedEffect = nullptr;
        // Takes the parts under `root` and hides the four effects.
        explicit DirectingPart(engine::GameObject* root = nullptr);
        // Can be const because it switches the objects pointed to, not the pointers. The map of
        // states holds const parts, so it could not be called through that map otherwise.
        void HideEffects() const;
        // Maps the rarity to one of the four effect objects, so a caller can hide the whole set
        // first and then show the single match.
        engine::GameObject* Effect(SpecialRarityType specialRarityType) const;
    };

    void Initialize();
    void SetActions(TileAction openListItemAction, std::function<void()> openFinishAction);
    void SetData(std::shared_ptr<PackDirectionData> packDirectionData);
    // Takes its data separately from SetData, so the entry shown on opening can differ from the
    // one the tile was dealt. The release action is stored in the tile because the turn ends
    // later, in an animation event, long after this call has returned. The result tells the caller
    // whether the turn began.
    bool OpenListItem(std::shared_ptr<PackDirectionData> openPackDirectionData, std::function<void()> releaseInputLockAction);
    void ChangeDirectingState(DirectingState directingState);
    void PlayAnimation(DirectingState directingState);
    void ProcessOpenFinishAction();
    void ButtonClick();
    // The "Open" animation's end event turns the tile face up.
    bool OnMessage(std::string_view name, const engine::MessageArgs& args) override;

    const std::shared_ptr<PackDirectionData>& packDirectionData() const { return _packDirectionData; }
    // True from the start of the turn, not just at its end: kOpen is 2, above kIdle at 1, so a
    // turning tile is open here while isOpend() is still false. Use this one to refuse a second
    // click and isOpend() to test for completion.
    bool isOpen() const { return _currentDirectingState > DirectingState::kIdle; }
    bool isOpend() const { return _currentDirectingState == DirectingState::kOpend; }
    bool isGetCardDirecting() const { return _isGetCardDirecting; }
    DirectingState currentDirectingState() const { return _currentDirectingState; }

protected:
    // Initialize is public as well, so it can be reached both from here and from whoever creates
    // the tile; _isInitialize records that the setup has been done.
    void Awake() override { Initialize(); }

private:
    void SetPackDirectionData(std::shared_ptr<PackDirectionData> data);
    void SetBaseUI();
    void SetUI();

    engine::Animator* _animator = nullptr;
    DirectingPart _idleDirecting;
    DirectingPart _openDirecting;
    DirectingPart _openedDirecting;
    // Holds addresses, not copies, so the parts it names must stay where they are for as long as
    // the map is used. Copying a tile member by member would leave the copy's map pointing into
    // the first tile.
    std::map<DirectingState, const DirectingPart*> _directingPartByState;
    engine::GameObject* _packResultListItemParent = nullptr;
    PackOpenResultAcquireListItem* _packOpenResultAcquireListItem = nullptr;
    engine::GameObject* _wealthParent = nullptr;
    engine::UISprite* _wealthIconSprte = nullptr;
    engine::UILabel* _wealthValueLabel = nullptr;
    std::shared_ptr<PackDirectionData> _packDirectionData;
    const TableCardData* _cardTableData = nullptr;
    SpecialRarityType _specialRarityType{};
    bool _isGetCardDirecting = false;
    // Starts at kIdle explicitly, since the enum begins at 1 and a zero value would name no state.
    DirectingState _currentDirectingState = DirectingState::kIdle;
    TileAction _openListItemAction;
    std::function<void()> _openFinishAction;
    std::function<void()> _releaseInputLockAction;
    bool _isInitialize = false;
};

// The draw results as tiles to be turned: a single layout for one result,
// an eleven layout for more.
class GachaOpenResult : public engine::Component {
public:
    enum class Parts : int { kOneParent = 1, kEleventParent = 2, kResultTitle = 10 };
    static constexpr const char* GACHA_OPEN_RESULT_LIST_ITEM_PREFAB_PATH = "bundleprefab/GachaOpenResultAcquireListItem";
    // Time in seconds between neighbouring tiles as they appear; over eleven tiles the ten gaps
    // add up to 0.5 seconds.
    static constexpr float ACTIVE_NEXT_LIST_ITEM_GAP = 0.05f;
    // Time in seconds between turns when the whole layout is opened in one go; ten gaps come to 1
    // second.
    static constexpr float NEXT_GACHA_RESULT_OPEN_TIME = 0.1f;

    // How a layout looks while its tiles are shown and how it shrinks back;
    // set with the object. Only the target scale and the out-scale are used.
    struct GachaTweenDirectingData {
        engine::Vec3 targetScale = engine::Vec3::One();
        engine::Ease scaleEaseType = engine::Ease::Linear;
        float scaleDirectingTime = 0;
        engine::Ease outScaleEaseType = engine::Ease::Linear;
        float outScaleDirectingTime = 0;
        engine::Ease moveEaseType = engine::Ease::Linear;
        float moveDirectingTime = 0;
        void ReadFields(const engine::Fields& fields);
    };

    // One layout: a root whose numbered children each hold a tile.
    class GachaOpenResultParentPart {
    public:
        // Needed because GachaOpenResult holds both layouts by value before Initialize can supply
        // their roots. A part in this state has no root object and a tile count of 0.
        GachaOpenResultParentPart() = default;
        GachaOpenResultParentPart(engine::GameObject* rootObject, const GachaTweenDirectingData& gachaTweenDirectingData,
                                  GachaOpenResultAcquireListItem::TileAction openListItemAction,
                                  std::function<void()> openListItemFinishAction);
        // Const, like the other operations here, because it acts on the scene objects and leaves
        // the part's own members alone. That lets the results object drive a layout through its
        // pointer to const.
        void SetActive(bool isActive) const;
        int gachaOpenResultListItemCount() const { return static_cast<int>(_gachaOpenResultListItemList.size()); }
        void ResetGachaOpenResultParentPart() const;
        bool IsAllGachaOpenResultListItemOpend() const;
        // Gives the next tile still to be turned, which lets the open-all routine go on from
        // wherever the player's own clicks have left the layout.
        GachaOpenResultAcquireListItem* GetNotOpenGachaOpenResultListItem() const;
        void StopTweens() const;

        engine::GameObject* rootObject() const { return _rootObject.get(); }
        const GachaTweenDirectingData& gachaTweenDirectingData() const { return _gachaTweenDirectingData; }
        engine::Vec3 rootObjectOriginScale() const { return _rootObjectOriginScale; }
        const std::vector<engine::Ref<GachaOpenResultAcquireListItem>>& gachaOpenResultListItemList() const {
            return _gachaOpenResultListItemList;
        }

    private:
        void CreateGachaResultListItem();

        engine::Ref<engine::GameObject> _rootObject;
        std::vector<engine::Ref<GachaOpenResultAcquireListItem>> _gachaOpenResultListItemList;
        GachaTweenDirectingData _gachaTweenDirectingData;
        engine::Vec3 _rootObjectOriginPosition{};
        // Kept so that the layout can be put back to its starting scale after a tween has changed
        // it; reading the live scale in mid-tween would give an in-between value.
        engine::Vec3 _rootObjectOriginScale = engine::Vec3::One();
        // The part keeps its own copies of both callbacks, so they are at hand whenever it creates
        // its tiles.
        GachaOpenResultAcquireListItem::TileAction _openListItemAction;
        std::function<void()> _openListItemFinishAction;
    };

    void Initialize(std::function<void()> setupFinishAction, std::function<void()> endAction);
    void SetData(const std::vector<std::shared_ptr<PackDirectionData>>& gachaOpenPackDirectionDataList);
    bool OpenAllGachaResultListItem();
    // Matches TileAction, the callback a tile calls with itself as argument, so a click and the
    // open-all routine can share this one path.
    void OpenGachaResultListItem(GachaOpenResultAcquireListItem* gachaOpenResultAcquireListItem);
    // Clears a plain flag, not a counter: one release ends the lock however many times it was
    // taken.
    void ReleaseInputLock() { _isInputLock = false; }
    void CheckGachaDirectingFinish();
    // Static, because it works from the entry alone. It returns two values through the references,
    // and together they form the address of a list in _currentOpenPackDirectionDataByKey.
    static void GetConvertedWealthTypeAndKey(const PackDirectionData* packDirectionData, WealthType& wealthType,
                                             uint64_t& key);
    std::shared_ptr<PackDirectionData> GetOpenPackDirectionData(const std::shared_ptr<PackDirectionData>& packDirectionData);

    const GachaOpenResultParentPart* currentGachaOpenResult() const { return _currentGachaOpenResult; }
    const GachaOpenResultParentPart& oneGachaOpenResultParentPart() const { return _oneGachaOpenResultParentPart; }
    const GachaOpenResultParentPart& elevenGachaOpenResultParentPart() const { return _elevenGachaOpenResultParentPart; }
    bool isInputLock() const { return _isInputLock; }

    float setupStartTime() const { return _setupStartTime; }
    void ReadFields(const engine::Fields& fields) override;

protected:
    void OnDisable() override;

private:
    // Stops a routine of the list and forgets it.
    void StopCoroutine(engine::RoutineHandle& handle);
    void End();
    // The list is passed by value because the routine outlives the call that starts it. Its own
    // copy stays intact while it waits, even if the caller's vector is changed or destroyed; a
    // reference could dangle.
    engine::Routine SetGachaOpenResultListItem(float setupStartTime, std::vector<std::shared_ptr<PackDirectionData>> list,
                                               std::function<void()> setupFinishAction);
    // The raw pointer must stay valid across the routine's waits. The layouts are members of this
    // object, so routines using them have to be stopped before it goes away.
    engine::Routine ReleaseDirecting(const GachaOpenResultParentPart* part, std::function<void()> endAction);
    engine::Routine OpenAllGachaResultListItemRoutine(const GachaOpenResultParentPart* part);

    GachaTweenDirectingData _oneGachaOpenResultParentTweenDirectingData;
    GachaTweenDirectingData _elevenGachaOpenResultParentTweenDirectingData;
    float _setupStartTime = 0;
    GachaOpenResultParentPart _oneGachaOpenResultParentPart;
    GachaOpenResultParentPart _elevenGachaOpenResultParentPart;
    engine::Ref<engine::GameObject> _resultTitleObject;
    // Null until a layout has been chosen, so users of currentGachaOpenResult() have to allow for
    // that.
    const GachaOpenResultParentPart* _currentGachaOpenResult = nullptr;
    std::vector<std::shared_ptr<PackDirectionData>> _currentPackDirectionDataList;
    // Finds entries by wealth type and then by key. The innermost value is a list because several
    // results of one draw may share both: two such results make one list of two entries, where a
    // plain value would keep just one.
    std::map<WealthType, std::map<uint64_t, std::vector<std::shared_ptr<PackDirectionData>>>> _currentOpenPackDirectionDataByKey;
    bool _isInputLock = false;
    // One handle per routine, so that one can be stopped without touching the other two.
    engine::RoutineHandle _setGachaOpenResultListItemCoroutine;
    engine::RoutineHandle _openAllGachaOpenResultListItemCoroutine;
    engine::RoutineHandle _directingReleaseGachaOpenResultCoroutine;
    std::function<void()> _setupFinishAction;
    std::function<void()> _endAction;
    std::shared_ptr<const WaitForSeconds> WAIT_ACTIVE_NEXT_LIST_ITEM_GAP;
    std::shared_ptr<const WaitForSeconds> WAIT_NEXT_GACHA_RESULT_OPEN_TIME;
    bool _isInitialize = false;
};

// One draw of the costume shop: a character comes on, the player swipes, the
// results turn, and re-buy (when affordable) and OK end it.
class GachaOpenPopup : public GlobalPopupBase {
public:
    enum class GachaDirectingFlow : int {
        kSetup = 1,
        kWaitUserInteraction = 2,
        kWaitCardDirecting = 3,
        kStartCardDirecting = 4,
        kProcessCardDirecting = 5,
        kEnd = 6
    };
    enum class Parts : int {
        kBackground = 0,
        kGachaDirectingPrefabParent = 10,
        kGachaOpenResultParent = 20,
        kDragGuide = 100,
        kTouchGuide = 101,
        kSkipButton = 200,
        kBottomRightParent = 300
    };
    enum class BottomRightButtons : int { kReBuyButton = 1, kOkButton = 2 };
    enum class BuyButtonParts : int { kBackgroundSprite = 100 };
    static constexpr const char* GACHA_ZANTIMER_PATH = "ingameunit/gacha_zantimer";
    static constexpr const char* GACHA_OPEN_RESULT_PREFAB_PATH = "bundleprefab/GachaOpenResult";
    // OnDrag receives a step, not a position, so the distance has to be summed in _dragDelta over
    // a drag. Steps of 200 and 150 make 350 and pass 320, though neither does alone.
    static constexpr float kSwipeThreshold = 320;
    using BuyAction = std::function<void(const ShopBuyItemData&, bool)>;

    void Initialize() override;
    void OpenPopup() override;
    void ClosePopup() override;
    // Replaces the earlier action; a single one is held at a time.
    void SetBuyAction(BuyAction buyButtonAction) { _buyButtonAction = std::move(buyButtonAction); }
    void SetInfo(int shopItemPackTableNo, const std::vector<ProductData>& productDataList);
    // Goes through the virtual ClosePopup, so the button ends the draw in the same way as other
    // closes do.
    void OkButtonClick() { ClosePopup(); }
    void ReBuyButtonClick();
    void SkipButtonClick();
    void OnDragStart();
    void OnDrag(engine::Vec2 delta);
    void OnDragEnd();

    GachaDirectingFlow currentFlow() const { return _currentGachaDirectingFlow; }
    // The order comes from std::map, which iterates by ascending key and holds one entry per key.
    // The reference shows the live member, so copy it if it must survive the next SetInfo.
    const std::map<int, std::shared_ptr<PackDirectionData>>& sortedPackDirectionDataList() const {
        return _sortedPackDirectionDataList;
    }
    SpecialRarityType maxSpecialRarityType() const { return _maxSpecialRarityType; }
    bool isRePurchaseAble() const { return _isRePurchaseAble; }
    GachaAnimationEventController* eventController() const { return _gachaAnimationEventController.get(); }
    GachaOpenResult* openResult() const { return _gachaOpenResult.get(); }

private:
    void ChangeFlow(GachaDirectingFlow flow);
    // Takes no argument and so works from _currentGachaDirectingFlow, which must hold the new step
    // before this runs.
    void ApplyFlow();
    // Has the signature of the controller's EventAction, which is how the character's timing
    // events reach the popup's flow.
    void GachaAnimationEventControllerAction(GachaAnimationEventController::AnimationEventType type);
    // This and GachaOpenResultEnd fit the two callbacks of GachaOpenResult::Initialize: the first
    // for tiles laid out, the second for the results being finished.
    void GachaOpenResultSetupFinish();
    void GachaOpenResultEnd();

    engine::GameObject* _gachaDirectingPrefabParent = nullptr;
    // Child 1 of the holder, where the character is made.
    engine::GameObject* _gachaDirectingPrefabParentTransform = nullptr;
    engine::Ref<GachaAnimationEventController> _gachaAnimationEventController;
    engine::GameObject* _gachaOpenResultParent = nullptr;
    engine::Ref<GachaOpenResult> _gachaOpenResult;
    engine::GameObject* _dragGuideObject = nullptr;
    engine::GameObject* _touchGuideObject = nullptr;
    engine::GameObject* _bottomRightButtonParent = nullptr;
    engine::UIButton* _skipButton = nullptr;
    engine::UIButton* _reBuyButton = nullptr;
    ShopWealthUIComponent* _reBuyShopWealthUIComponent = nullptr;
    engine::UISprite* _reBuyBackgroundSprite = nullptr;
    engine::UIButton* _okButton = nullptr;
    std::string _previousPlayBGMName;
    const TableShopItemPackData* _purchaseShopItemPackTableData = nullptr;
    // False until a check has shown that the player can pay, so re-buy is not offered by default.
    bool _isRePurchaseAble = false;
    GachaDirectingFlow _currentGachaDirectingFlow = GachaDirectingFlow::kSetup;
    // A vector, unlike the map below, keeps repeated numbers and their order: 7, 7, 3 stays three
    // items here but would be two keys there.
    std::vector<int> _packDirectionDataCardTableNoList;
    std::map<int, std::shared_ptr<PackDirectionData>> _sortedPackDirectionDataList;
    SpecialRarityType _maxSpecialRarityType{};
    engine::Vec2 _dragDelta{};
    BuyAction _buyButtonAction;
    bool _isInitialized = false;
};

// The one gacha opening popup of the client, made on first use under the first UI root.
class GlobalGachaOpenPopup : public GlobalOpenPopupBase<GlobalGachaOpenPopup> {
public:
    static constexpr const char* GACHA_OPEN_POPUP_PREFAB_PATH = "bundleprefab/GachaOpenPopup";
    static GachaOpenPopup* OpenPopup();
    static GachaOpenPopup* GetCurrentOpenPopup();

protected:
    // Returns the base type that the shared popup code works with. GachaOpenPopup derives from it,
    // so the concrete object converts implicitly, while OpenPopup and GetCurrentOpenPopup give
    // callers the concrete type back.
    GlobalPopupBase* CreateOpenPopup() override;
};

}  // namespace krov
