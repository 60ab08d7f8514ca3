#pragma once

#include "lobby/profile/ProfileNeighbours.h"

namespace krov {

// The profile page's neighbours in the lobby: the social area's emoticon
// choice and the cards area's placement setting.
class ProfileNeighboursOfLobby : public ProfileNeighbours {
public:
    void OpenEmoticonChoice(std::function<void()> endAction) override;
    void OpenPlacementSetting(std::function<void()> onSaved) override;
};

}  // namespace krov
