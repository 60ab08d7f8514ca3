#pragma once

#include <functional>

namespace krov {

// Practice against the computer, started from the battle menu and the deck
// view alike: the training quest step goes to the game server, and its reply
// loads the single-player battle with the training rule.
class TrainingBattle {
public:
    using QuestStepReply = std::function<void()>;

    // Records the wealth before the battle and reports the quest step; the battle starts on the reply.
    static void Start();
    // The quest step alone ("quest/done" with one training entry).
    static void SendQuestStep(QuestStepReply reply);
    // The training mode with its first rule, and the battle scene through the loading scene.
    static void Enter();
};

}  // namespace krov
