/*
 * Shows the mini-game view's two wealth bars, its back button and an info bubble, and sends reward
 * icons flying to the coin bar. Initialize binds the parts and must come before the rest, as
 * refreshes and clicks work on what it found. Amounts are read from StorageUser at each refresh
 * and not kept here. Back and coin purchase are passed on to the view through callbacks, while the
 * second bar opens the shop itself.
 */
#include "minigames/ZorpGameViewTopUI.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConfigHandler.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/SetLayerComponent.h"
#include "framework/TREE.h"
#include "framework/Util.h"
#include "framework/ContentsUIBase.h"
#include "minigames/ZorpGameViewMenuBase.h"
#include "minigames/ZorpGameWidgets.h"
#include "state/StorageUser.h"
#include "tables/core/TableUIString.h"
#include "widgets/GainWealthUIDirecting.h"
#include "framework/enums/WealthType.h"

namespace krov {

// Up to 50 each unit gets its own object, so 40 gives 40. Above that the count grows with the
// square root to keep big rewards affordable: 10000 gives sqrt(2500), or 50, and the fraction is
// cut off.
int ZorpGameViewTopUI::WealthDirectionObjectCount(uint64_t quantity) {
    if (quantity <= 50) return static_cast<int>(quantity);
    return static_cast<int>(std::sqrt(static_cast<double>(quantity) * 0.25));
}

// A missing parent gives a bar with no parts bound, which RefreshBar and the click setup accept
// because they test each pointer.
ZorpGameViewTopUI::WealthBar ZorpGameViewTopUI::BindBar(engine::GameObject* parent) {
    WealthBar bar;
    bar.parent = parent;
    if (!parent) return bar;
    const auto parts = TREE::GetChildList<engine::GameObject>(parent);
    bar.quantity = PartOf<engine::UILabel>(parts, static_cast<int>(WealthParts::Quantity));
    bar.addButton = PartOf<engine::UIButton>(parts, static_cast<int>(WealthParts::AddButton));
    bar.infoButton = PartOf<engine::UIButton>(parts, static_cast<int>(WealthParts::InfoButton));
    bar.anchor = parent->GetComponent<engine::UIAnchor>();
    return bar;
}

// Runs once, as a second pass would add every click handler and the pool component again.
void ZorpGameViewTopUI::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _coin = BindBar(PartOf<engine::GameObject>(parts, static_cast<int>(Parts::CoinParent)));
    _candy = BindBar(PartOf<engine::GameObject>(parts, static_cast<int>(Parts::CandyParent)));
    _descriptionParent = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::Description));
    _descriptionLabel = PartOf<engine::UILabel>(TREE::GetChildList<engine::GameObject>(_descriptionParent),
                                                static_cast<int>(DescriptionParts::Label));
    if ((_backButton = PartOf<ZorpGameViewMenuButton>(parts, static_cast<int>(Parts::BackButton))))
        _backButton->Initialize([this] { OnBackButtonClick(); });
    // Without this parent the pool stays null, and WealthDirection then falls back to the sound
    // alone.
    if (auto* poolParent = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::DirectionObjectPoolParent))) {
        _gainWealthUIDirectingPoolComponent = poolParent->AddComponent<GainWealthUIDirectingPoolComponent>();
        _gainWealthUIDirectingPoolComponent->Initialize(DIRECTING_OBJECT_NAME, DEFAULT_CREATE_UI_DIRECTING_OBJECT,
                                                        DEFAULT_CREATE_UI_DELTA_VALUE_DIRECTING_OBJECT);
        poolParent->AddComponent<SetLayerComponent>()->SetLayer("Popup");
    }
    if (_coin.addButton) _coin.addButton->onClick.Add([this] { OnCoinAddButtonClick(); });
    if (_coin.infoButton) _coin.infoButton->onClick.Add([this] { OnCoinInfoButtonClick(); });
    if (_candy.addButton) _candy.addButton->onClick.Add([this] { OnCandyAddButtonClick(); });
    if (_candy.infoButton) _candy.infoButton->onClick.Add([this] { OnCandyInfoButtonClick(); });
    // A tap on the bubble itself closes it.
    if (auto* bubble = _descriptionParent ? _descriptionParent->GetComponent<engine::UIButton>() : nullptr)
        bubble->onClick.Add([this] { CloseDescription(); });
}

// The anchor is switched off and on and then told to reposition, so the bar is placed anew on each
// refresh; the amount is written after that.
void ZorpGameViewTopUI::RefreshBar(const WealthBar& bar, WealthType wealthType) {
    if (bar.anchor) {
        bar.anchor->SetEnabled(false);
        bar.anchor->SetEnabled(true);
        bar.anchor->Reposition();
    }
    if (bar.quantity)
        bar.quantity->SetText(Util::GetPriceStringFromValue(StorageUser::instance().GetUserWealthQuantity(wealthType)));
}

void ZorpGameViewTopUI::RefreshCoinUI() { RefreshBar(_coin, WealthType::ZorpGameCoin); }
// The second bar shows the gold.
void ZorpGameViewTopUI::RefreshCandyUI() { RefreshBar(_candy, WealthType::Gold); }

void ZorpGameViewTopUI::RefreshUI() {
    RefreshCoinUI();
    RefreshCandyUI();
    if (_backButton) _backButton->RefreshAnchor();
}

// The old bubble is closed before the checks, so a call without a target leaves none open.
void ZorpGameViewTopUI::OpenDescription(engine::GameObject* target, const std::string& message) {
    CloseDescription();
    if (!_descriptionParent || !target) return;
    _descriptionParent->SetPosition(target->position());
    // The bubble first takes the target's world position and is then moved by 20 in its own local
    // space, so a local y of 100 becomes 80.
    _descriptionParent->SetLocalPosition(_descriptionParent->localPosition() + engine::Vec3{0, -20, 0});
    if (_descriptionLabel) _descriptionLabel->SetText(message);
    _descriptionParent->SetActive(true);
}

void ZorpGameViewTopUI::CloseDescription() {
    if (_descriptionParent) _descriptionParent->SetActive(false);
}

void ZorpGameViewTopUI::OnBackButtonClick() {
    if (_onBackButtonClickAction) _onBackButtonClickAction();
}

void ZorpGameViewTopUI::OnCoinAddButtonClick() {
    if (_onCoinAddButtonClickAction) _onCoinAddButtonClickAction();
}

// Unlike the coin button this needs no callback: it opens the shop view directly at its category.
void ZorpGameViewTopUI::OnCandyAddButtonClick() {
    ContentsUIBase::OpenViewWithSetData(UIViewNo::kShopView, SHOP_CATEGORY_CANDY);
}

// The bubble is placed at the add button, not at the info button that was pressed, so a bar
// without an add button shows none.
void ZorpGameViewTopUI::OnCoinInfoButtonClick() {
    if (_coin.addButton) OpenDescription(&_coin.addButton->gameObject(), TableUIString::GetUIString(COIN_INFO_UI_STRING));
}

void ZorpGameViewTopUI::OnCandyInfoButtonClick() {
    if (_candy.addButton)
        OpenDescription(&_candy.addButton->gameObject(), TableUIString::GetUIString(CANDY_INFO_UI_STRING));
}

// The icons fly to the number on the coin bar; if that label is missing, the end point is the zero
// vector.
void ZorpGameViewTopUI::StartDirection(WealthType wealthType, uint64_t quantity, float durationTime,
                                       engine::Vec3 startPosition, std::function<void()> directingEndAction) {
    _onDirectingEnd = std::move(directingEndAction);
    const engine::Vec3 end = _coin.quantity ? _coin.quantity->gameObject().position() : engine::Vec3{};
    StartRoutine(WealthDirection(wealthType, quantity, durationTime, startPosition, end), "WealthDirection");
}

// Hands the reward to the pool as a swarm of icons that spread around the start and arrive one
// after another, then plays the sound and calls the end action.
engine::Routine ZorpGameViewTopUI::WealthDirection(WealthType wealthType, uint64_t quantity, float durationTime,
                                                   engine::Vec3 startPosition, engine::Vec3 endPosition) {
    auto icon = QVConst::WEALTH_TYPE_SPRITE_IMAGE_NAME.find(wealthType);
    auto sound = QVConst::WEALTH_TYPE_EFFECT_SOUND.find(wealthType);
    const std::string iconName = icon == QVConst::WEALTH_TYPE_SPRITE_IMAGE_NAME.end() ? "" : std::string(icon->second);
    const std::string soundName = sound == QVConst::WEALTH_TYPE_EFFECT_SOUND.end() ? "" : std::string(sound->second);
    // Capturing by reference works across the awaits because soundName lives in the coroutine's
    // frame for as long as the routine runs.
    auto playSound = [&] {
        if (!soundName.empty()) PlayBundleEffectSound(soundName);
    };
    // With no icon name or no pool nothing can fly, but the sound and the end action still come,
    // so whoever waits for the end is not left hanging.
    if (iconName.empty() || !_gainWealthUIDirectingPoolComponent) {
        playSound();
        co_await engine::NextFrame();
        if (_onDirectingEnd) _onDirectingEnd();
        co_return;
    }
    const int objectCount = WealthDirectionObjectCount(quantity);
    const int breakCount = objectCount / 5;
    // The spread grows with the number of objects and stops at 150: 10 objects give 10, 400 give
    // 150.
    const float radius = static_cast<float>(std::min(objectCount, 150));
    if (QVConfigHandler::instance().IsReporterOn())
        Debug::Log("[ZorpGameView] WealthDirection, radius= " + std::to_string(static_cast<int>(radius)));
    const float totalTime = durationTime + 0.5f;
    // With a duration of 2 and 10 objects the total is 2.5 and the step 0.2; the first object gets
    // 2.5 and the last 2.5 - 1.8, or 0.7. The test for 0 avoids a division by zero when the
    // quantity is 0, and the loop then does not run.
    const float delay = objectCount > 0 ? durationTime / static_cast<float>(objectCount) : 0;
    _gainWealthUIDirectingPoolComponent->SetUIDeltaDirectingData(quantity, startPosition, radius * 0.5f, totalTime, 0);
    engine::Random& random = engine::Engine::Current().random();
    for (int i = 0; i < objectCount; ++i) {
        // The angle is drawn in degrees and turned into radians for sin and cos. The scale may be
        // negative, which points the offset the opposite way; the offset stays within radius of
        // the start. An angle of 90 with a scale of 10 gives about (-10, 0).
        const float angle = random.Range(0.0f, 360.0f) * std::numbers::pi_v<float> / 180.0f;
        const float scale = random.Range(-radius, radius);
        const engine::Vec3 offset{-std::sin(angle) * scale, std::cos(angle) * scale, 0};
        _gainWealthUIDirectingPoolComponent->SetUIDirectingData(iconName, startPosition, endPosition, offset,
                                                                totalTime - delay * static_cast<float>(i), delay);
        if (breakCount != 0 && objectCount % breakCount == 0) co_await engine::NextFrame();
    }
    playSound();
    co_await engine::NextFrame();
    // Called one frame after the sound; the routine does not wait for totalTime, so the end action
    // must not assume that the icons have arrived.
    if (_onDirectingEnd) _onDirectingEnd();
}

}  // namespace krov
