/*
 * Turns the command line into an Options value, and builds the usage text from the same table.
 * ParseOptions looks each argument up in kOptions, takes a value if the entry has a placeholder,
 * and lets the entry's apply function check and store it. Rules between options are checked only
 * after the loop, so the order of the arguments does not matter to them. The first fault ends the
 * parse with a message in `error` and no options.
 */
#include "Options.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <type_traits>

#include "engine/NumberRead.h"

namespace krov {

namespace {

// Applies an option's value (empty for a flag); false with `error` set when it does not fit.
using Apply = bool (*)(Options& options, const std::string& name, const std::string& value, std::string& error);

struct OptionEntry {
    const char* name;
    const char* alias;        // a short form, or nullptr
    const char* placeholder;  // the value's name in the usage; nullptr for a flag
    const char* help;
    Apply apply;
};

// The member pointer is a template argument, so each instantiation is a plain function that fits
// Apply and can stand in the constant table.
template <auto Field>
bool SetFlag(Options& options, const std::string&, const std::string&, std::string&) {
    options.*Field = true;
    return true;
}

// An empty text is refused: an unset variable in a script must not send the
// client to its defaults (the user's own data folder) unnoticed.
template <auto Field>
bool SetText(Options& options, const std::string& name, const std::string& value, std::string& error) {
    if (value.empty()) {
        error = name + " takes a value that is not empty";
        return false;
    }
    options.*Field = value;
    return true;
}

// Min and Max are inclusive and must fit the field's own type, because the value is cast to it
// without another check. With the bounds 1 and 1000, `--fps 0` gives "--fps 0 is out of range (1
// to 1000)".
template <auto Field, long Min, long Max>
bool SetWhole(Options& options, const std::string& name, const std::string& value, std::string& error) {
    long n = 0;
    const engine::NumberFault fault = engine::ReadNumber(std::string_view(value), n, Min, Max);
    if (fault == engine::NumberFault::NotANumber) {
        error = name + " takes a whole number, not '" + value + "'";
        return false;
    }
    // Any fault other than NotANumber is reported as a range fault.
    if (fault != engine::NumberFault::None) {
        error = name + " " + value + " is out of range (" + std::to_string(Min) + " to " + std::to_string(Max) + ")";
        return false;
    }
    options.*Field = static_cast<std::remove_reference_t<decltype(options.*Field)>>(n);
    return true;
}

bool SetLogLevel(Options& options, const std::string& name, const std::string& value, std::string& error) {
    for (auto level : {engine::LogLevel::Info, engine::LogLevel::Warning, engine::LogLevel::Error}) {
        std::string levelName = engine::LogLevelName(level);
        // Lowers the first letter only: "Warning" becomes "warning", as 'W' - 'A' + 'a' is 'w'.
        // This needs level names that start with a capital ASCII letter. The match is exact, so
        // `Warning` on the command line is refused.
        levelName[0] = static_cast<char>(levelName[0] - 'A' + 'a');
        if (value == levelName) {
            options.logLevel = level;
            return true;
        }
    }
    error = name + " takes info, warning or error, not '" + value + "'";
    return false;
}

bool SetSeat(Options& options, const std::string& name, const std::string& value, std::string& error) {
    if (value != "left" && value != "right") {
        error = name + " takes left or right, not '" + value + "'";
        return false;
    }
    // Kept as text, so that an empty seat can mean "not given" in the checks of ParseOptions.
    options.seat = value;
    return true;
}

// The replay menu's speeds.
bool SetReplaySpeed(Options& options, const std::string& name, const std::string& value, std::string& error) {
    // Compares the text, not the number, so "1.0" or "0.50" is refused although its value is on
    // the list.
    for (const auto& [text, speed] : {std::pair{"0.5", 0.5f}, {"1", 1.0f}, {"2", 2.0f}, {"4", 4.0f}}) {
        if (value != text) continue;
        options.replaySpeed = speed;
        return true;
    }
    error = name + " takes 0.5, 1, 2 or 4, not '" + value + "'";
    return false;
}

// The largest int, so that a frame count which passes the range check also fits an int after the
// cast in SetWhole.
constexpr long kMaxFrames = std::numeric_limits<int>::max();
constexpr long kMaxFrameRate = 1000;

// The order here is the order in the usage text. A null placeholder makes an entry a flag, which
// takes no argument; a new option needs only its row here and a field in Options, unless it
// depends on other options.
constexpr OptionEntry kOptions[] = {
    {"--data", nullptr, "DIR", "built-in resources (default: data)", SetText<&Options::dataDir>},
    {"--user-data", nullptr, "DIR", "persistent data folder (default: the user's data directory)",
     SetText<&Options::userDataDir>},
    {"--frames", nullptr, "N", "frames to run, 0 to run on the real clock until stopped (default: 150)",
     SetWhole<&Options::frames, 0, kMaxFrames>},
    {"--until-scene", nullptr, "NAME", "stop once the named scene has loaded; the run fails if it never does",
     SetText<&Options::untilScene>},
    {"--fps", nullptr, "N", "frames per second, 1 to 1000 (default: 30)",
     SetWhole<&Options::frameRate, 1, kMaxFrameRate>},
    {"--battle", nullptr, "NAME", "play one battle headless and print its summons and result: training, or test (in the test scene)",
     SetText<&Options::battle>},
    {"--seed", nullptr, "N", "the battle's random seed (default: 1)",
     SetWhole<&Options::seed, 0, std::numeric_limits<long>::max()>},
    {"--deck", nullptr, "FILE", "the player's cards for the battle, by card table number", SetText<&Options::deckFile>},
    {"--record", nullptr, "FILE", "keep the battle as a replay file that --replay plays",
     SetText<&Options::recordFile>},
    {"--then-lobby", nullptr, nullptr, "after the battle, press OK on its result screen and go on to the lobby",
     SetFlag<&Options::thenLobby>},
    {"--replay", nullptr, "FILE", "play one stored replay headless and print its cards and result",
     SetText<&Options::replay>},
    {"--speed", nullptr, "N", "the replay's speed: 0.5, 1, 2 or 4 (default: 1)", SetReplaySpeed},
    {"--seat", nullptr, "SIDE",
     "play the battle from the left or right seat (default: left), or watch the replay as that seat's player "
     "(default: as the player who kept it)", SetSeat},
    {"--input", nullptr, "FILE", "play the input script FILE on the real clock; the run ends with it",
     SetText<&Options::inputFile>},
    {"--trust", nullptr, "FILE", "trust the PEM certificates in FILE for https besides the system's",
     SetText<&Options::trustFile>},
    {"--log-level", nullptr, "LEVEL",
     "the least level logged: info, warning or error (default: info; warning with --battle or --replay)",
     SetLogLevel},
    {"--version", nullptr, nullptr, "print the version and exit", SetFlag<&Options::version>},
    {"--help", "-h", nullptr, "print this help and exit", SetFlag<&Options::help>},
};

// Matches whole arguments only, so a joined form such as `--fps=60` is an unknown option.
const OptionEntry* FindOption(const std::string& arg) {
    for (const auto& entry : kOptions)
        if (arg == entry.name || (entry.alias && arg == entry.alias)) return &entry;
    return nullptr;
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const OptionEntry* entry = FindOption(arg);
        if (!entry) {
            error = "unknown option " + arg;
            return std::nullopt;
        }
        std::string value;
        if (entry->placeholder) {
            // An option's name is never taken as the value before it.
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
                error = "missing value after " + arg;
                return std::nullopt;
            }
            // Moves the index on as well, so the loop does not read the value as an option.
            value = args[++i];
        }
        // Messages carry the long name even if the alias was typed. An option given twice keeps
        // its last value. `--help` and `--version` merely set their flags, so a fault later on the
        // line still fails the parse.
        if (!entry->apply(options, entry->name, value, error)) return std::nullopt;
    }
    // An empty field counts as "not given" in these checks. That holds because SetText refuses
    // empty values, so an option that was given cannot look absent.
    if (!options.battle.empty() && !options.replay.empty()) {
        error = "--battle and --replay cannot be combined";
        return std::nullopt;
    }
    if (!options.inputFile.empty() && (!options.battle.empty() || !options.replay.empty())) {
        error = "--input plays the scenes, not --battle or --replay";
        return std::nullopt;
    }
    if (!options.seat.empty() && options.replay.empty() && options.battle.empty()) {
        error = "--seat goes with --battle or --replay";
        return std::nullopt;
    }
    if (options.battle.empty()) {
        // Reports the first of the three that was given, in this order, whatever their order on
        // the command line.
        for (const auto& [given, name] : {std::pair{options.thenLobby, "--then-lobby"},
                                          {!options.deckFile.empty(), "--deck"},
                                          {!options.recordFile.empty(), "--record"}}) {
            if (!given) continue;
            error = std::string(name) + " goes with --battle";
            return std::nullopt;
        }
    }
    // The speeds on offer are all above zero, so a speed that was given tests as true.
    if (options.replaySpeed && options.replay.empty()) {
        error = "--speed goes with --replay";
        return std::nullopt;
    }
    return options;
}

std::string Usage() {
    std::string synopsis = "usage: krov";
    std::string lines;
    for (const auto& entry : kOptions) {
        std::string form = entry.name;
        if (entry.placeholder) form += std::string(" ") + entry.placeholder;
        // Added before the alias is put in front, so the synopsis shows `[--help]` while the list
        // below it shows `-h, --help`.
        synopsis += " [" + form + "]";
        if (entry.alias) form = std::string(entry.alias) + ", " + form;
        // Pads the form to a column of 20: `--data DIR` has 10 characters and gets 10 spaces. A
        // form of 20 or more still gets one space, so it never runs into its help text.
        form.resize(std::max<size_t>(form.size() + 1, 20), ' ');
        lines += "  " + form + entry.help + "\n";
    }
    return synopsis + "\n" + lines +
           "exit codes: 0 done, 2 a malformed command line or a file it names that it cannot read or may not write, "
           "3 the run failed, 129, 130 and 143 stopped by SIGHUP, SIGINT and SIGTERM\n";
}

engine::LogLevel LeastLogLevel(const Options& options) {
    // An explicit level wins in every mode, so `--battle training --log-level info` logs from Info
    // up.
    if (options.logLevel) return *options.logLevel;
    const bool ownLines = !options.battle.empty() || !options.replay.empty();
    return ownLines ? engine::LogLevel::Warning : engine::LogLevel::Info;
}

}  // namespace krov
