#pragma once

#include <memory>

#include "engine/Object.h"

namespace krov {

class InGameSummonDataBase;

// The view of one field object: it binds to its model's delegates and
// mirrors it. This base carries what the registry and the pools use of
// every view; the kinds of view add the drawing.
class KrovSummonControllerBase : public engine::Component {
public:
    const std::shared_ptr<InGameSummonDataBase>& summonData() const { return _summonData; }
    void SetSummonData(std::shared_ptr<InGameSummonDataBase> summonData) { _summonData = std::move(summonData); }

    // Takes the view off the field (back to its pool).
    virtual void RemoveObject() { gameObject().SetActive(false); }
    virtual void StopEffectSound() {}

protected:
    std::shared_ptr<InGameSummonDataBase> _summonData;
};

}  // namespace krov
