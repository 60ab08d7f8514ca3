#pragma once

#include "lobby/profile/ProfileNeighbours.h"

namespace krov {

// The profile page's neighbours in the lobby: the kingdom area's mark item,
// the social area's emoticon choice and the cards area's placement setting.
class ProfileNeighboursOfLobby : public ProfileNeighbours {
public:
    void ShowKingdomMark(engine::GameObject& markParent, const MarkTableNoDictionary* marks) override;
    void OpenEmoticonChoice(std::function<void()> endAction) override;
    void OpenPlacementSetting(std::function<void()> onSaved) override;
};

}  // namespace krov
