/*
 * Steps an animated synopsis through a list of timed cuts and plays the sounds its animations ask
 * for. SetData stores the end callback and starts the first cut; NextCut plays a cut and schedules
 * the next through NextCutAfter, and GoToNextCut cuts that wait short. Running out of cuts and the
 * animation's own message both lead to SynopsisEnd. The sound component shares no state with the
 * cuts: it answers messages that carry a sound name.
 */
#include "story/synopsis/SynopsisControlComponent.h"

#include <algorithm>
#include <cstdio>

#include "engine/Layout.h"
#include "engine/anim/Animation.h"
#include "framework/BGMController.h"
#include "framework/Debug.h"
#include "framework/EffectAudioController.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/ResourceLoader.h"
#include "rules/DisplayNames.h"
#include "tables/core/StringTableLoader.h"

namespace krov {

namespace {
constexpr const char* kNextCut = "NextCut";
}

// Prefix "cut", order 2 and cut 0 give "cut_02_0". The printed width counts the minus sign, so a
// negative order needs width 3: -1 becomes "-01".
std::string SynopsisControlComponent::AnimationName(const std::string& prefix, int order, int cut) {
    char number[16];
    // At least two digits after any minus sign.
    std::snprintf(number, sizeof number, order < 0 ? "%03d" : "%02d", order);
    return prefix + "_" + number + "_" + std::to_string(cut);
}

void SynopsisControlComponent::ReadFields(const engine::Fields& fields) {
    for (const auto& cut : fields.Children("cutDataList"))
        _cutDataList.push_back({cut.GetFloat("waitTime"), cut.GetString("bgmSoundName")});
}

// Hides the object, so its work must be done before SetData shows it; the flag turns later calls
// into no-ops.
void SynopsisControlComponent::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    _animator = gameObject().GetComponentInChildren<engine::Animator>(true);
    gameObject().SetActive(false);
}

void SynopsisControlComponent::SetData(const std::string& animationPrefix, int animationOrder,
                                       std::function<void()> endAction) {
    Initialize();
    _animationPrefix = animationPrefix;
    _animationOrder = animationOrder;
    _synopsisEndAction = std::move(endAction);
    gameObject().SetActive(true);
    NextCut();
}

// With three cuts, the calls at 0, 1 and 2 play one each and the fourth ends the synopsis. The
// counter moves on before the wait starts, so during a cut it holds the number of the next one.
void SynopsisControlComponent::NextCut() {
    if (auto* blocker = GlobalUIEventBlocker::instance()) blocker->SetEventBlockerWithCloseTimer(BASE_BLOCKING_TIME);
    if (_currentCutOrder >= 0 && _currentCutOrder < static_cast<int>(_cutDataList.size())) {
        const CutData& cut = _cutDataList[static_cast<size_t>(_currentCutOrder)];
        if (!cut.bgmSoundName.empty())
            if (auto* bgm = BGMController::instance()) bgm->SetBGM(cut.bgmSoundName, false, 1, true);
        const std::string name = AnimationName(_animationPrefix, _animationOrder, _currentCutOrder);
        Debug::LogWarning("[SynopsisControlComponent] NextCut, animationName : " + name);
        if (_animator) _animator->Play(name);
        ++_currentCutOrder;
        StartRoutine(NextCutAfter(cut.waitTime), kNextCut);
        return;
    }
    SynopsisEnd();
}

engine::Routine SynopsisControlComponent::NextCutAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    NextCut();
}

void SynopsisControlComponent::GoToNextCut() {
    if (auto* audio = EffectAudioController::instance()) audio->StopAllEffectAudio();
    // Without this the old wait would still run out: a 5 s cut tapped at 2 s would cut the next
    // one off after 3 s.
    StopRoutine(kNextCut);
    NextCut();
}

bool SynopsisControlComponent::OnMessage(std::string_view name, const engine::MessageArgs& /*args*/) {
    if (name != "SynopsisEnd") return false;
    SynopsisEnd();
    return true;
}

void SynopsisControlComponent::SynopsisEnd() {
    // The timer, a tap and the animation message can all get here, and the first one wins. The
    // flag is set before the callback, so a call from inside it returns too.
    if (_isSynopsisEnd) return;
    _isSynopsisEnd = true;
    // An ended synopsis plays no further cut on its timer.
    StopRoutine(kNextCut);
    if (_synopsisEndAction) _synopsisEndAction();
}

void SynopsisEffectAudioPlayComponent::ReadFields(const engine::Fields& fields) {
    for (const auto& name : fields.GetStrings("usingLocalizingNationList")) {
        if (auto nation = EnumFromName<LocalizingNations>(name)) _usingLocalizingNationList.push_back(*nation);
    }
    _effectSoundParentPath = fields.GetString("effectSoundParentPath", _effectSoundParentPath);
    _isBundle = fields.GetBool("isBundle", _isBundle);
}

// Checked once, so a language change after Awake has no effect here. An empty list matches no
// language and keeps PlaySound silent.
void SynopsisEffectAudioPlayComponent::Awake() {
    const LocalizingNations current = StringTableLoader::instance().localizing();
    _isCurrentLocalizingUsable = std::find(_usingLocalizingNationList.begin(), _usingLocalizingNationList.end(),
                                           current) != _usingLocalizingNationList.end();
}

bool SynopsisEffectAudioPlayComponent::OnMessage(std::string_view name, const engine::MessageArgs& args) {
    const auto* audioName = args.empty() ? nullptr : std::get_if<std::string>(&args.front());
    if (!audioName) return false;
    if (name == "PlaySound") PlaySound(*audioName);
    else if (name == "PlayNonLocalizingSound") PlayNonLocalizingSound(*audioName);
    else return false;
    return true;
}

void SynopsisEffectAudioPlayComponent::PlaySound(const std::string& audioName) {
    if (!_isCurrentLocalizingUsable) return;
    if (_effectSoundParentPath.empty()) {
        Debug::Log("[SynopsisEffectAudioPlayComponent] PlaySound, _effectSoundParentPath is null or empty");
        return;
    }
    ResourceLoader::PlayEffectSound(_effectSoundParentPath, audioName + KROVUtil::GetCurrentLocalizingNationLowerString(),
                                    _isBundle, 1, 0, 0, 1);
}

// Skips the language check and adds no language suffix, so the name is used as given.
void SynopsisEffectAudioPlayComponent::PlayNonLocalizingSound(const std::string& audioName) {
    if (_effectSoundParentPath.empty()) {
        Debug::Log(
            "[SynopsisEffectAudioPlayComponent] PlayNonLocalizingSound, _effectSoundParentPath is null or empty");
        return;
    }
    ResourceLoader::PlayEffectSound(_effectSoundParentPath, audioName, _isBundle, 1, 0, 0, 1);
}

}  // namespace krov
