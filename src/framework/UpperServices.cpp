#include "framework/UpperServices.h"

namespace krov {

UpperServices& UpperServices::Get() {
    static UpperServices services;
    return services;
}

void UpperServices::Reset() { Get() = UpperServices{}; }

std::string UpperServices::UIString(int no) {
    auto& s = Get();
    return s.uiString ? s.uiString(no) : std::string();
}

void UpperServices::ShowToast(const std::string& message, float time, float delay) {
    if (auto& show = Get().showToast) show(message, time, delay);
}

float UpperServices::EffectSoundSetting() {
    auto& s = Get();
    return s.effectSoundSetting ? s.effectSoundSetting() : 0.0f;
}

bool UpperServices::IsBattleLinkConnecting() {
    auto& s = Get();
    return s.isBattleLinkConnecting && s.isBattleLinkConnecting();
}

}  // namespace krov
