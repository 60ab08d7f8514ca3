#pragma once

#include <functional>
#include <string>

#include "framework/GSingleton.h"
#include "net/http/GameInfoNetManager.h"

namespace krov {

enum class ZorpGameType : int;

// The mini-game plays ("zorp_game/..."): the start spends a coin and hands
// out a play token, the end reports the score.
class MiniGameRequests : public GSingleton<MiniGameRequests>, public GameRequestFamily {
public:
    using ReceiveZorpGameStart = std::function<void(const std::string& token)>;
    using ReceiveZorpGameEnd = std::function<void(int prevScore)>;
    // Applies the reply's wealth and quests; calls back only when it carries a token.
    void RequestZorpGameStart(ZorpGameType zorpGameType, ReceiveZorpGameStart callback);
    // Calls back with the previous best score, 0 when the reply has none.
    void RequestZorpGameEnd(const std::string& token, int score, ReceiveZorpGameEnd callback);
};

}  // namespace krov
