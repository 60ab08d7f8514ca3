// The KROV client, headless: boots the engine, loads the logo scene and
// runs the frame loop.
#include <cstdio>
#include <string>
#include <vector>

#include "ClientRun.h"
#include "ConsoleLog.h"
#include "ExitCodes.h"
#include "Options.h"
#include "StopSignals.h"

int main(int argc, char** argv) {
    krov::StopSignals signals;  // before any thread starts
    std::string error;
    auto options = krov::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "krov: %s\n%s", error.c_str(), krov::Usage().c_str());
        return krov::kExitUsage;
    }
    if (options->help) {
        std::fputs(krov::Usage().c_str(), stdout);
        return krov::kExitDone;
    }
    if (options->version) {
        std::puts("krov " KROV_VERSION);
        return krov::kExitDone;
    }
    krov::ConsoleLog console(krov::LeastLogLevel(*options));
    return krov::RunClient(*options, signals);
}
