#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

// A pooled directing object: hidden when its animation ends, which frees
// it for the pool.
class GainWealthDirectingObjectBase : public engine::Component {
public:
    void DirectionEnd() { gameObject().SetActive(false); }
};

// One wealth icon that pops up at the place of a gain, spins and flies to
// the wealth bar; hidden (free for the pool) when it lands.
class GainWealthUIDirectingObject : public GainWealthDirectingObjectBase {
public:
    void SetData(const std::string& iconName, engine::Vec3 startPosition, engine::Vec3 endPosition,
                 engine::Vec3 randomAdditionalPosition, float durationTime, float delayTime);

private:
    engine::UISprite* _iconSprite = nullptr;
    bool _isInitialize = false;
};

// One "+N" label that rises from the place of a gain.
class GainWealthUIDeltaValueDirectingObject : public GainWealthDirectingObjectBase {
public:
    void SetData(uint64_t deltaValue, engine::Vec3 startPosition, float moveUpPower, float durationTime, float delayTime);

private:
    engine::UILabel* _label = nullptr;
    bool _isInitialize = false;
};

// Ready-made icons and labels of one screen's wealth-gain effect; the owner
// decides how many fly, from where and when.
class GainWealthUIDirectingPoolComponent : public engine::Component {
public:
    static constexpr const char* GAIN_WEALTH_UI_DIRECTING_OBJECT_PREFIX = "Directing/";
    static constexpr const char* GAIN_WEALTH_UI_DELTA_VALUE_DIRECTING_OBJECT =
        "Directing/GainWealthUIDeltaValueDirectingObject";

    void Initialize(const std::string& directingObjectName, int gainDirectiongObjectCount,
                    int gainDeltaDirectingObjectCount);
    void SetUIDirectingData(const std::string& iconName, engine::Vec3 startPosition, engine::Vec3 endPosition,
                            engine::Vec3 randomAdditionalPosition, float durationTime, float delayTime);
    void SetUIDeltaDirectingData(uint64_t deltaValue, engine::Vec3 startPosition, float moveUpPower,
                                 float durationTime, float delayTime);

    const std::vector<GainWealthUIDirectingObject*>& directionObjectList() const { return _directionObjectList; }
    const std::vector<GainWealthUIDeltaValueDirectingObject*>& deltaValueDirectionObjectList() const {
        return _deltaValueDirectionObjectList;
    }

private:
    template <class T>
    T* MakeObject(const std::string& path);
    template <class T>
    T* TakeFree(std::vector<T*>& pool, const std::string& path);
    // The first free object of its pool, shown; a new one when all are busy.
    GainWealthUIDirectingObject* GetUIDirectingObject();
    GainWealthUIDeltaValueDirectingObject* GetUIDeltaDirectingObject();

    std::string _gainWealthUIDirectingObjectPath;
    std::vector<GainWealthUIDirectingObject*> _directionObjectList;
    std::vector<GainWealthUIDeltaValueDirectingObject*> _deltaValueDirectionObjectList;
    bool _isInitialize = false;
};

}  // namespace krov
