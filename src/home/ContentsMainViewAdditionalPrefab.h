#pragma once

#include "engine/Object.h"

namespace krov {

// A panel on top of the home view (the daily reward buff, the temporary
// pack). The home view activates its overlays one at a time; each decides
// whether it has something to show and opens itself.
class ContentsMainViewAdditionalPrefab : public engine::Component {
public:
    virtual void Activate() = 0;
    virtual void Initialize() = 0;

    void Open();
    void Close();
    bool isOpen() const { return _isOpen; }

protected:
    bool _isInitailize = false;

private:
    bool _isOpen = false;
};

}  // namespace krov
