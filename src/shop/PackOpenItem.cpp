#include "shop/PackOpenItem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/Enum.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/Util.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/WealthType.h"
#include "rules/CardRules.h"
#include "rules/DisplayNames.h"
#include "rules/WealthRules.h"
#include "shop/GrantViewParts.h"
#include "shop/PackDirectionData.h"
#include "shop/ShopText.h"
#include "state/CardRecords.h"
#include "tables/battle/CardTables.h"
#include "tables/core/TableUIString.h"

namespace krov {

namespace {

constexpr float kCountUpSeconds = 0.75f;

struct WealthLook {
    WealthType type;
    int nameUIString;
    int levelUIString;
    int overLimitUIString;
    int fromCardPrefixUIString;
    int fromCardInfoUIString;
};

constexpr WealthLook kWealthLooks[] = {
    {WealthType::Gold, 143, 169, 761, 777, 776},
    {WealthType::Candy, 144, 170, 762, 0, 0},
    {WealthType::KingdomPoint, 290, 703, 763, 783, 782},
};

const WealthLook* LookOf(WealthType type) {
    for (const WealthLook& look : kWealthLooks)
        if (look.type == type) return &look;
    return nullptr;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool IsWealthFromCard(const PackDirectionData& step) {
    return (step.wealthType() == WealthType::Gold && step.directionType() == DirectionType::Card) ||
           (step.wealthType() == WealthType::KingdomPoint && step.directionType() == DirectionType::KingdomCard);
}

}  // namespace

void PackOpenItem::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    _animation = gameObject().GetComponentInChildren<engine::Animation>(true);
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    if (auto* frame = PartOf<engine::GameObject>(_parts, static_cast<int>(Parts::kRewardFrame)))
        _frameParts = TREE::GetChildList<engine::GameObject>(frame);
}

engine::UILabel* PackOpenItem::Label(Parts part) const { return PartOf<engine::UILabel>(_parts, static_cast<int>(part)); }

void PackOpenItem::SetDataWithDirection(std::shared_ptr<PackDirectionData> step) {
    Initialize();
    _step = std::move(step);
    _isCounting = false;
    _isPlayCoroutineDirection = false;
    PlayAppearDirection();
    if (!_step) return;
    switch (_step->wealthType()) {
        case WealthType::Gold:
        case WealthType::KingdomPoint:
            if (IsWealthFromCard(*_step))
                FillWealthFromCard(*_step);
            else
                FillWealth(*_step);
            break;
        case WealthType::Candy: FillWealth(*_step); break;
        case WealthType::Card:
        case WealthType::KingdomCard: FillCard(*_step); break;
        default:
            Debug::LogError("[PackOpenItem] SetData, No Action Wealth Type= " + EnumName(_step->wealthType()));
            break;
    }
}

bool PackOpenItem::IsPlayAnimation() const { return _animation && _animation->isPlaying(); }

void PackOpenItem::PlayAppearDirection() {
    if (_animation) {
        const std::string clip = _openItemType == OpenItemType::kNormal ? "PackOpenpopup" : "PackOpenpopupLegend";
        if (auto* state = _animation->GetState(clip)) state->time = 0;
        if (!_animation->Play(clip)) _animation->Play();
    }
    grantview::Show(PartOf<engine::GameObject>(_parts, static_cast<int>(Parts::kRewardFrame)), true);
    StopRoutine("EndDirection");
    gameObject().SetActive(true);
}

void PackOpenItem::StopAppearDirection() {
    _isPlayCoroutineDirection = false;
    if (_animation) {
        for (auto& state : _animation->states())
            if (state.enabled) state.time = state.length();
        _animation->Stop();
    }
    if (_step && IsWealthFromCard(*_step)) ShowWealthFromCardFinal();
    if (_isCounting) {
        _isCounting = false;
        _shownHolding = _targetHolding;
        grantview::SetText(PartOf<engine::UILabel>(_parts, static_cast<int>(Parts::kInfoBarParent)),
                           Util::GetPriceStringFromValue(_shownHolding));
    }
}

void PackOpenItem::PlayDisappearDirection() {
    if (_animation) _animation->Stop();
    grantview::Show(PartOf<engine::GameObject>(_parts, static_cast<int>(Parts::kRewardFrame)), false);
    if (gameObject().activeInHierarchy()) StartRoutine(DisappearRoutine(), "EndDirection");
}

engine::Routine PackOpenItem::DisappearRoutine() {
    co_await engine::WaitSeconds(kDisappearSeconds);
    EndDirection();
}

void PackOpenItem::EndDirection() { gameObject().SetActive(false); }

void PackOpenItem::SetBaseUI(int gainQuantity, const std::string& iconName, const std::string& frameName,
                             const std::string& frameBackgroundName, CardRarity cardBackRarity, bool isCard) {
    auto frame = [&](RewardFrameParts part) { return PartOf<engine::GameObject>(_frameParts, static_cast<int>(part)); };
    grantview::LoadTexture(PartOf<engine::UITexture>(_frameParts, static_cast<int>(RewardFrameParts::kIcon)), iconName);
    std::string count = gainQuantity == 0 ? "0" : (isCard ? "x" : "+") + std::to_string(gainQuantity);
    grantview::SetText(PartOf<engine::UILabel>(_frameParts, static_cast<int>(RewardFrameParts::kValue)), count);
    grantview::SetSprite(PartOf<engine::UISprite>(_frameParts, static_cast<int>(RewardFrameParts::kFrame)),
                         frameName.empty() ? "ingame_Card_Frame_normal" : frameName);
    grantview::SetSprite(PartOf<engine::UISprite>(_frameParts, static_cast<int>(RewardFrameParts::kFrameBack)),
                         frameBackgroundName.empty() ? "ingame_Card_Frame_normal_bg" : frameBackgroundName);
    grantview::Show(frame(RewardFrameParts::kUnitTypeIcon), isCard);
    grantview::SetSprite(PartOf<engine::UISprite>(_frameParts, static_cast<int>(RewardFrameParts::kCardQuestionMark)),
                         std::string(QVConst::CARD_QUESTION_MARK) + Lower(EnumName(cardBackRarity)));
    if (engine::GameObject* effects = frame(RewardFrameParts::kPackOpenItemEffect))
        for (const auto& [no, effect] : TREE::GetChildList<engine::GameObject>(effects))
            effect->SetActive(no == static_cast<int>(cardBackRarity));
}

void PackOpenItem::SetRewardInfoLabel(const std::string& rewardName, const std::string& rewardSubLabelText,
                                      const std::string& rewardCurrentLevelText, const std::string& infoLabelText,
                                      const std::string& bigInfoLabelText) {
    grantview::SetText(Label(Parts::kRewardName), rewardName);
    grantview::SetText(Label(Parts::kRewardSubLabel), rewardSubLabelText);
    grantview::SetText(Label(Parts::kRewardCurrentLevel), rewardCurrentLevelText);
    grantview::SetText(Label(Parts::kInfoLabel), infoLabelText);
    grantview::SetText(Label(Parts::kBigInfoLabel), bigInfoLabelText);
}

std::string PackOpenItem::GetWealthTextureImageName(WealthType wealthType) {
    auto found = QVConst::WEALTH_TYPE_TEXTURE_PATH.find(wealthType);
    return found == QVConst::WEALTH_TYPE_TEXTURE_PATH.end() ? std::string() : std::string(found->second);
}

void PackOpenItem::FillWealth(const PackDirectionData& step) {
    const WealthLook* look = LookOf(step.wealthType());
    const int gain = step.deltaValue();
    const uint64_t holding = step.displayValue();
    const std::string info = KROVUtil::IsCurrentWealthOverLimit(step.wealthType(), holding, 0)
                                 ? FormatShopUIString("[PackOpenItem]", look->overLimitUIString, {})
                                 : std::string();
    SetBaseUI(gain, GetWealthTextureImageName(step.wealthType()), "", "", CardRarity::Normal, false);
    SetRewardInfoLabel(FormatShopUIString("[PackOpenItem]", look->nameUIString, {}), "",
                       FormatShopUIString("[PackOpenItem]", look->levelUIString, {}), info, "");
    const uint64_t magnitude = static_cast<uint64_t>(gain < 0 ? -static_cast<int64_t>(gain) : gain);
    _startHolding = gain >= 0 ? holding - std::min(holding, magnitude) : holding + magnitude;
    _targetHolding = holding;
    _shownHolding = _startHolding;
    _countElapsed = 0;
    _countDelay = 0.8f;
    _isCounting = true;
}

void PackOpenItem::FillCard(const PackDirectionData& step) {
    const CardData* card = step.cardData().get();
    const TableCardData* row = card ? TableCard::GetData(card->originTableNo()) : nullptr;
    if (!row) {
        Debug::LogError("[PackOpenItem] SetDirectionCard, cardData is null");
        return;
    }
    const std::string rarity = Lower(EnumName(row->rarity()));
    SetBaseUI(step.deltaValue(), row->thumbnailResourceRoute() + row->thumbnailResourceName(),
              std::string(QVConst::CARD_FRAME_PREFIX) + rarity,
              FormatShopText("[PackOpenItem]", std::string(QVConst::CARD_BACK_NAME_FRAME), {rarity}), row->rarity(), true);
    SetRewardInfoLabel(row->nameText(), KROVUtil::GetCardRarityName(row->rarity()),
                       FormatShopUIString("[PackOpenItem]", 408, {KROVUtil::GetCardUILevel(card)}), "", "");
    const uint64_t holding = step.displayValue();
    const uint64_t gain = static_cast<uint64_t>(std::max(0, step.deltaValue()));
    _startHolding = holding - std::min(holding, gain);
    _targetHolding = holding;
    _shownHolding = _startHolding;
    _countElapsed = 0;
    _countDelay = _openItemType == OpenItemType::kNormal ? 0.8f : 3.8f;
    _isCounting = true;
    auto sound = QVConst::CARD_RARITY_EFFECT_SOUND.find(row->rarity());
    if (sound != QVConst::CARD_RARITY_EFFECT_SOUND.end())
        ResourceLoader::PlayEffectSound("effectsound/", std::string(sound->second), true, 1, 0.5f, 0, 1);
}

void PackOpenItem::FillWealthFromCard(const PackDirectionData& step) {
    const CardData* card = step.cardData().get();
    const TableCardData* row = card ? TableCard::GetData(card->originTableNo()) : nullptr;
    if (!row) {
        Debug::LogError("[PackOpenItem] SetDirectionWealth, cardData is null");
        return;
    }
    Debug::Log("[PackOpenItem] SetDirectionWealth, CardGainQuantity= " + std::to_string(step.gainCardQuantity()));
    const std::string rarity = Lower(EnumName(row->rarity()));
    SetBaseUI(step.gainCardQuantity(), row->thumbnailResourceRoute() + row->thumbnailResourceName(),
              std::string(QVConst::CARD_FRAME_PREFIX) + rarity,
              FormatShopText("[PackOpenItem]", std::string(QVConst::CARD_BACK_NAME_FRAME), {rarity}), row->rarity(), true);
    SetRewardInfoLabel(row->nameText(), KROVUtil::GetCardRarityName(row->rarity()), "", "", "");
    const uint64_t holding = step.displayValue();
    const uint64_t magnitude = static_cast<uint64_t>(std::abs(step.deltaValue()));
    _startHolding = holding - std::min(holding, magnitude);
    _targetHolding = holding;
    _shownHolding = _startHolding;
    _countElapsed = 0;
    _countDelay = 0.8f + 0.25f + 0.3f + 0.25f;
    _isCounting = true;
    _isPlayCoroutineDirection = true;
}

// While the copies turn into wealth: the wealth gained so far and the copies still to turn.
void PackOpenItem::ShowWealthFromCardProgress(float progress) {
    const WealthLook* look = LookOf(_step->wealthType());
    if (!look) return;
    grantview::SetText(Label(Parts::kRewardCurrentLevel),
                       FormatShopUIString("[PackOpenItem]", look->fromCardPrefixUIString, {}) + "+" +
                           Util::GetPriceStringFromValue(_shownHolding - std::min(_shownHolding, _startHolding)));
    const int copies = _step->gainCardQuantity();
    const int remaining = static_cast<int>(static_cast<float>(copies) * (1.0f - progress));
    grantview::SetText(PartOf<engine::UILabel>(_frameParts, static_cast<int>(RewardFrameParts::kValue)),
                       "x" + std::to_string(remaining));
}

void PackOpenItem::ShowWealthFromCardFinal() {
    if (!_step) return;
    const WealthLook* look = LookOf(_step->wealthType());
    if (!look) return;
    const uint64_t gained = _targetHolding - _startHolding;
    const bool isOver = KROVUtil::IsCurrentWealthOverLimit(_step->wealthType(), _targetHolding, 0);
    grantview::SetText(Label(Parts::kRewardCurrentLevel), FormatShopUIString("[PackOpenItem]", look->fromCardPrefixUIString, {}) +
                                                              "+" + Util::GetPriceStringFromValue(gained));
    grantview::SetText(Label(Parts::kInfoLabel), isOver ? FormatShopUIString("[PackOpenItem]", look->overLimitUIString, {}) : "");
    grantview::SetText(Label(Parts::kBigInfoLabel), isOver ? "" : FormatShopUIString("[PackOpenItem]", look->fromCardInfoUIString, {}));
    grantview::SetText(PartOf<engine::UILabel>(_frameParts, static_cast<int>(RewardFrameParts::kValue)), "x0");
    _isPlayCoroutineDirection = false;
}

void PackOpenItem::Update() {
    if (!_isCounting) return;
    _countElapsed += engine::Time::deltaTime();
    if (_countElapsed < _countDelay) return;
    const float progress = std::min(1.0f, (_countElapsed - _countDelay) / kCountUpSeconds);
    const uint64_t span = _targetHolding - std::min(_targetHolding, _startHolding);
    _shownHolding = _startHolding + static_cast<uint64_t>(progress * static_cast<float>(span));
    if (_startHolding > _targetHolding) _shownHolding = _targetHolding;
    grantview::SetText(PartOf<engine::UILabel>(_parts, static_cast<int>(Parts::kInfoBarParent)),
                       Util::GetPriceStringFromValue(_shownHolding));
    if (_isPlayCoroutineDirection && _step) ShowWealthFromCardProgress(progress);
    if (progress >= 1) {
        _isCounting = false;
        if (_isPlayCoroutineDirection) ShowWealthFromCardFinal();
    }
}

}  // namespace krov
