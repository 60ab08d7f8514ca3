#pragma once

#include "framework/ContentsUIBase.h"

namespace krov {

// A full-screen view with no contents of its own: it opens and closes as
// every view does.
class TournamentView : public ContentsUIBase {
protected:
    void OnInitialize() override {}
};

}  // namespace krov
