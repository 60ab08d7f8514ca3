#pragma once

#include <string>

#include "engine/Link.h"

namespace krov {

// The developer tools' handler of commands typed into the chat, installed
// by the application.
class CheatCommandLink : public engine::RequiredLink<CheatCommandLink, "CheatCommandLink"> {
public:
    virtual bool IsCheatCode(const std::string& text) const = 0;
    virtual void UseCheatCode(const std::string& text) = 0;
};

}  // namespace krov
