#pragma once

#include <functional>
#include <memory>

#include "widgets/ListViewer.h"

namespace krov {

class LeagueArenaPassData;
class LeagueScheduleData;

// The arena pass sub-page of the battle menu: the wave panel opens it on a
// season; the events area provides the page itself.
class ArenaPassPageBase : public PageBase {
public:
    using PageBase::OpenPage;
    virtual void OpenPage(std::shared_ptr<LeagueScheduleData> leagueScheduleData,
                          std::shared_ptr<LeagueArenaPassData> leagueArenaPassData) = 0;
    // Run once at the next close.
    virtual void SetOnClose(std::function<void()> action) = 0;
};

}  // namespace krov
