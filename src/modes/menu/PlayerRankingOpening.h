#pragma once

#include "engine/Link.h"

namespace krov {

enum class UIPopupNo : int;

// The player ranking popups of the social area above the modes: the mode
// panels' ranking buttons open theirs by number, with no end action.
class PlayerRankingOpening : public engine::RequiredLink<PlayerRankingOpening, "PlayerRankingOpening"> {
public:
    virtual void OpenPlayerRanking(UIPopupNo popup) = 0;
};

}  // namespace krov
