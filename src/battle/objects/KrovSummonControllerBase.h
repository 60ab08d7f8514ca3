#pragma once

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "state/records/battleobjects/UnitViewTiming.h"
#include "widgets/effects/CameraShake.h"

namespace krov {

class DirectingController;
class InGameSummonDataBase;
class KrovObjControllerBase;
enum class LineType : int;
enum class UnitDirection : int;
enum class UnitState : int;

// The view of one field object: it binds to its model's delegates and
// mirrors it. A view never changes the simulation. Views are pooled: a
// hidden view without a model is free for its resource again.
class KrovSummonControllerBase : public engine::Component, public CameraDirectorHost {
public:
    using LineParentList = std::map<LineType, engine::Ref<engine::GameObject>>;

    // Binds the directing controller of the same display object.
    void SetUp();
    // Depth settings given by the field root before Init.
    // A pooled view is handed the same lines at every use: they are copied
    // only when they differ.
    void SetLineParentList(const LineParentList& lineParentList) {
        if (_lineParentList != lineParentList) _lineParentList = lineParentList;
    }
    void SetIsRandPosZ(bool isRandPosZ) { _isRandPosZ = isRandPosZ; }
    void SetPosOffset(float posOffset) { _posOffset = posOffset; }

    // Binds the view to its model (none leaves it unbound but in use) and
    // registers it under the model's sequence number.
    virtual void Init(std::shared_ptr<InGameSummonDataBase> data);
    virtual void ResetObjList();
    // Back to the pool: unregistered, unbound and hidden.
    virtual void DestroyThisObject();
    // Immediate removal, used when every view leaves the field at once.
    virtual void RemoveObject() { DestroyThisObject(); }
    virtual void StopEffectSound() {}
    // The object view this is; none for a spell's. Asked of the views the
    // field finds by sequence number at every hit: cheaper than a cast.
    virtual KrovObjControllerBase* AsObjController() { return nullptr; }

    // A view destroyed while bound (with its scene) lets go of its model.
    ~KrovSummonControllerBase() override;

    void SetCameraDirectorAction(ChangeStateAction action) override { _cameraDirectorAction = std::move(action); }
    // Hands the display objects made for this view (hits, bullet ends) over
    // to be destroyed when the view is reset.
    void AddShouldBeGoneObj(engine::GameObject* obj) { _shouldBeGoneObjList.emplace_back(obj); }

    const std::shared_ptr<InGameSummonDataBase>& summonData() const { return _summonData; }
    // Sets the model without binding (lookups of a view the registry keeps).
    void SetSummonData(std::shared_ptr<InGameSummonDataBase> summonData) {
        _summonData = std::move(summonData);
        FollowModelAgain();
    }
    DirectingController* directingController() const { return _directingController.get(); }
    UnitDirection originDirection() const { return _originDirection; }
    UnitDirection curDirection() const { return _curDirection; }
    bool InUse() const { return _inUse; }
    // The timing records configured on the view's resource, which the
    // battle's preload copies for the model (empty for a view without them).
    const UnitViewTiming& viewTiming() const { return _viewTiming; }

protected:
    // Parents the view under its line, takes the line's layer and sets the
    // depth z that decides which object draws in front.
    void SetPositionAndDepth();
    void ChangeStateAction(UnitState state);
    // The view or its model changed outside the view's frame: the next
    // frame follows the model in full, even in a view that rested.
    void FollowModelAgain() {
        _showsModel = false;
        SetUpdating(true);
    }
    void SetLocalPositionX(float x) {
        _showsModel = false;
        engine::Vec3 position = gameObject().localPosition();
        position.x = x;
        gameObject().SetLocalPosition(position);
    }
    // Eases the local x toward the model's position, snapping when close.
    void FollowModelPositionX();
    // The same toward `target`, the model's position, for the views' frame,
    // which has the model at hand.
    void FollowPositionX(float target) {
        constexpr float kSnapDistance = 2;
        constexpr float kFollowRate = 0.1f;
        const float current = gameObject().localPosition().x;
        const float gap = target - current;
        SetLocalPositionX(std::fabs(gap) < kSnapDistance ? target : current + gap * kFollowRate);
    }
    // A sound of the model's rows, from the bundles at volume 1; sameSkipTime in ms.
    static void PlayEffectSound(const std::string& path, float pitch, float delaySeconds, int sameSkipTime = 0);
    // The model's summon sound, played from the card row's own text where
    // the model holds a copy of it: missing sounds are remembered by where
    // their text lives, and a copy made for every summon is never recalled.
    void PlaySummonSound(float delaySeconds, int sameSkipTime = 0) const;
    // Returns the view to its pool after the delay unless removed sooner.
    void ScheduleDestroyThisObject(float seconds);
    void CancelScheduledDestroy();

    engine::Routine DestroyAfter(float seconds);

    engine::Ref<DirectingController> _directingController;
    std::shared_ptr<InGameSummonDataBase> _summonData;
    UnitDirection _originDirection{};
    UnitDirection _curDirection{};
    bool _inUse = false;
    std::vector<engine::Ref<engine::GameObject>> _shouldBeGoneObjList;
    krov::ChangeStateAction _cameraDirectorAction;
    LineParentList _lineParentList;
    bool _isRandPosZ = false;
    float _posOffset = 0;
    UnitViewTiming _viewTiming;
    // The last frame left the view showing its model as it was, standing at
    // `_shownPositionX`: until the model moves or tells of a change, or the
    // view is turned, placed or given a bar outside its frame, a frame would
    // change nothing.
    bool _showsModel = false;
    int _shownPositionX = 0;
};

// The object view of `view`; none for none or a spell's.
inline KrovObjControllerBase* ObjControllerOf(KrovSummonControllerBase* view) {
    return view ? view->AsObjController() : nullptr;
}

}  // namespace krov
