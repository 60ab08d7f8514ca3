/*
 * Shows one buff on a profile: its picture, lit or grey, and a tooltip that opens from an info
 * button. SetData comes first, as it stores the table row and the profile's buff that the rest
 * reads; a null buff means the profile lacks it, which greys the picture and hides the button. The
 * remaining time is worked out when the tooltip opens and does not count down while it is shown.
 */
#include "lobby/profile/ProfileBuffItemInfo.h"

#include "engine/Resources.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/ResourceLoader.h"
#include "framework/SaturatingTruncate.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/TimeSpan.h"
#include "framework/enums/MatchEnums.h"
#include "framework/enums/ServerType.h"
#include "lobby/LobbyTexts.h"
#include "state/BuffData.h"
#include "tables/economy/TableBuff.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

namespace {
constexpr int64_t kTicksPerMinute = 60 * DateTime::kTicksPerSecond;
constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

// Accepts a null button, so a layout without that part simply has no such click. The Ref keeps a
// late click from reaching an item that is gone.
void Bind(engine::UIButton* button, engine::Ref<ProfileBuffItemInfo> self, void (ProfileBuffItemInfo::*handler)()) {
    if (!button) return;
    button->onClick.Add([self, handler] {
        if (self) (self.get()->*handler)();
    });
}
}  // namespace

void ProfileBuffItemInfo::OnInitialize() {
    auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    auto part = [&parts](Parts no) -> engine::GameObject* {
        auto it = parts.find(static_cast<int>(no));
        return it == parts.end() ? nullptr : it->second;
    };
    if (engine::GameObject* image = part(Parts::kBuffImage)) _buffImageTexture = image->GetComponent<engine::UITexture>();
    engine::GameObject* description = part(Parts::kDescription);
    if (description) _descriptionLabel = description->GetComponent<engine::UILabel>();
    _infoButton = part(Parts::kInfoButton);
    if (description) _descriptionCloseButton = description->GetComponentInChildren<engine::UIButton>(true);
    engine::Ref<ProfileBuffItemInfo> self(this);
    Bind(_descriptionCloseButton, self, &ProfileBuffItemInfo::CloseDescription);
    Bind(_infoButton ? _infoButton->GetComponent<engine::UIButton>() : nullptr, self, &ProfileBuffItemInfo::OpenDescription);
}

void ProfileBuffItemInfo::SetData(const TableBuffData* buffTableData, std::shared_ptr<BuffData> buffData) {
    Initialize();
    _buffTableData = buffTableData;
    _buffData = std::move(buffData);
    // Without a buff the old expiry stays in place, but OpenDescription returns before reading it.
    if (_buffData) _buffExpireTime = _buffData->expireDateTime();
    SetUI();
}

void ProfileBuffItemInfo::SetUI() {
    if (!_buffTableData) {
        Debug::LogError("[ProfileBuffItemInfo] SetUI, _buffTableData is null");
        gameObject().SetActive(false);
        return;
    }
    SetBuffImageTexture();
    SetInfoButtonActive();
}

// Needs _buffTableData to be set, since it is read here without a check; SetUI tests it first.
void ProfileBuffItemInfo::SetBuffImageTexture() {
    if (!_buffImageTexture) return;
    _buffImageTexture->mainTexture = ResourceLoader::LoadResource<engine::Texture>(
        _buffTableData->buffUIRoute() + _buffTableData->buffIconName(), true);
    _buffImageTexture->color = _buffData ? engine::Color::White() : BUFF_DISABLE_COLOR;
}

void ProfileBuffItemInfo::SetInfoButtonActive() {
    if (_infoButton) _infoButton->SetActive(static_cast<bool>(_buffData));
}

void ProfileBuffItemInfo::OpenDescription() {
    if (!_buffTableData || !_buffData || !_descriptionLabel) return;
    const TimeSpan remaining =
        TimeSpan::Between(ServerTimeManager::instance().GetServerTime(ServerType::kLobby), _buffExpireTime);
    int strength = 0;
    switch (_buffTableData->calculateType()) {
        case RankCalculateType::NONE: strength = SaturatingTruncate(_buffTableData->buffContinueImmediatelyValue()); break;
        // A percentage is stored as a fraction, so 0.25 gives a strength of 25; the NONE type is
        // not scaled.
        case RankCalculateType::Percentage:
            strength = SaturatingTruncate(_buffTableData->buffContinueImmediatelyValue() * 100);
            break;
    }
    // Hours and minutes drop what the larger units already show: 1565 minutes left give 1 day, 26
    // % 24 = 2 hours and 1565 % 60 = 5 minutes.
    const auto days = static_cast<int>(remaining.ticks / kTicksPerDay);
    const auto hours = static_cast<int>(remaining.ticks / kTicksPerHour % 24);
    const auto minutes = static_cast<int>(remaining.ticks / kTicksPerMinute % 60);
    // The order of the arguments is what the tooltip text's placeholders refer to, so it has to
    // stay as it is.
    _descriptionLabel->SetText(TextOrEmpty([&] {
        return TextFormat::Format(_buffTableData->buffApplyTooltipStringText(),
                                  {days, hours, minutes, strength, _buffTableData->immediatelyEffectValue()},
                                  TextFormat::MissingArgument::Empty);
    }));
    _descriptionLabel->gameObject().SetActive(true);
}

void ProfileBuffItemInfo::CloseDescription() {
    if (_descriptionLabel) _descriptionLabel->gameObject().SetActive(false);
}

}  // namespace krov
