/*
 * Gives the framework a callback that reads the tutorial-playing flag when called, so it gets the
 * current value.
 */
#include "story/TutorialProcessInfo.h"

#include "framework/UpperServices.h"

namespace krov {

void TutorialProcessInfo::InstallFrameworkService() {
    UpperServices::Get().isPlayTutorial = [] { return TutorialProcessInfo::instance().isPlayTutorial; };
}

}  // namespace krov
