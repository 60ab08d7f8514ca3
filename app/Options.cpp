#include "Options.h"

#include <charconv>

namespace krov {

namespace {
bool ParseNumber(const std::string& text, long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}
}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "missing value after " + a;
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--data") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--user-data") {
            if (!value(o.userDataDir)) return std::nullopt;
        } else if (a == "--until-scene") {
            if (!value(o.untilScene)) return std::nullopt;
        } else if (a == "--battle") {
            if (!value(o.battle)) return std::nullopt;
        } else if (a == "--deck") {
            if (!value(o.deckFile)) return std::nullopt;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, o.seed)) {
                error = a + " takes a whole number, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--frames" || a == "--fps") {
            long n = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, n)) {
                error = a + " takes a whole number, not '" + v + "'";
                return std::nullopt;
            }
            if (a == "--frames")
                o.frames = n;
            else if (n > 0)
                o.frameRate = static_cast<int>(n);
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}

const char* Usage() {
    return "usage: krov [--data DIR] [--user-data DIR] [--frames N] [--until-scene NAME] [--fps N] [--help]\n"
           "       krov --battle training [--seed N] [--deck FILE] [--data DIR] [--fps N]\n"
           "  --data DIR         built-in resources (default: data)\n"
           "  --user-data DIR    persistent data folder (default: the user's data directory)\n"
           "  --frames N         frames to run, 0 for no limit (default: 150)\n"
           "  --until-scene NAME stop once the named scene has loaded\n"
           "  --fps N            frames per second of the fixed frame clock (default: 30)\n"
           "  --battle training  play one training battle headless (the player on auto-play) and print it\n"
           "  --seed N           the battle's random seed (default: 1)\n"
           "  --deck FILE        the player's card table numbers for the battle\n";
}

}  // namespace krov
