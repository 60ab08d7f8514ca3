#pragma once

#include "engine/Link.h"

namespace krov {

// What the event shop's arena-pass page asks of the lobby's home view above
// it: the pass is bought from the arena-pass menu page of its battle menu.
class EventShopArenaPassMenu : public engine::RequiredLink<EventShopArenaPassMenu, "EventShopArenaPassMenu"> {
public:
    virtual bool HasMainView() const = 0;
    virtual bool IsArenaPassPageOpen() const = 0;
    virtual void OpenArenaPassMenuPage() = 0;
};

}  // namespace krov
