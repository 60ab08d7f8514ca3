#include "lobby/LobbyLinks.h"

#include "framework/KROVUtil.h"
#include "lobby/LobbyTexts.h"

namespace krov {

LobbyLinks& LobbyLinks::Get() {
    static LobbyLinks installed;
    return installed;
}

int LobbyLinks::TutorialTableNo() { return Get().normalTutorialTableNo ? Get().normalTutorialTableNo() : 0; }

void LobbyLinks::OpenLaterNickNameChange() {
    constexpr int kNickNameTutorialNo = 950;
    constexpr int kNickNameRefusedTextNo = 982;
    if (TutorialTableNo() > kNickNameTutorialNo) {
        if (Get().openChangeName) Get().openChangeName();
        return;
    }
    KROVUtil::OnToastMessageAndEffectSound(UIText(kNickNameRefusedTextNo), "Sound/Se/", "failure_sound");
}

}  // namespace krov
