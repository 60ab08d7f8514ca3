#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace krov {

struct Options {
    std::string dataDir = "data";
    std::string userDataDir;  // empty: the user's data directory
    long frames = 150;        // frames to run; 0 runs until the application quits
    std::string untilScene;   // stop once this scene has loaded
    int frameRate = 30;
    std::optional<engine::LogLevel> logLevel;  // the least level written; none: LeastLogLevel's default
    bool help = false;
    bool version = false;
    std::string battle;    // play this battle headless instead of the scenes
    long seed = 1;         // the battle's random seed
    std::string deckFile;  // the player's cards for the battle
    std::string recordFile;  // keep the battle there as a replay file
    bool thenLobby = false;  // after the battle, OK on its result screen and on to the lobby
    std::string replay;    // play this replay file headless instead of the scenes
    std::optional<float> replaySpeed;  // the replay's playback speed; none: 1
    std::string seat;       // "left" or "right": the battle played, or the replay watched, from that seat
    std::string inputFile;  // play this input script on the real clock until it ends
    std::string trustFile;  // PEM certificates trusted for https besides the system's
};

// Parses the command line; none with `error` set when it is malformed.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string Usage();
// The least level written: the chosen one, else warnings for a battle or a
// replay (whose own lines are the output) and everything for the scenes.
engine::LogLevel LeastLogLevel(const Options& options);

}  // namespace krov
