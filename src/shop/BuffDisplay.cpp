/*
 * Draws buff icons in three forms: a single icon with a countdown, a bar that fills itself from a
 * pool of such icons, and a detail row with an optional sub icon. The bar's SetData hides its
 * pooled icons, takes a free or new one for each buff that has a table row, then lets the grid lay
 * them out. Icon and detail row each add a KROVTimer, which hides them once the expiry is reached.
 * An icon must be initialised before SetData, while the bar and the detail row see to that
 * themselves.
 */
#include "shop/BuffDisplay.h"

#include "engine/Resources.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/KROVTimer.h"
#include "framework/ResourceLoader.h"
#include "framework/SaturatingTruncate.h"
#include "framework/TimeSpan.h"
#include "framework/enums/ServerType.h"
#include "rules/DisplayTexts.h"
#include "shop/ShopParts.h"
#include "shop/ShopText.h"
#include "state/BuffData.h"
#include "state/BuffDataManager.h"
#include "state/StorageEvent.h"
#include "state/records/events/EventData.h"
#include "tables/economy/TableBuff.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

namespace {

// Route and name are joined as they stand, so any separator between them must already be in the
// sheet's values.
std::shared_ptr<engine::Texture> BuffTexture(const std::string& route, const std::string& name) {
    return ResourceLoader::LoadResource<engine::Texture>(route + name, true);
}

// A sheet value past what an int holds stays at its end rather than reaching an undefined conversion.
int ApplyAmount(const TableBuffData& row) { return SaturatingTruncate(TableBuff::GetBuffApplyInfoValue(&row)); }

}  // namespace

// ---- BuffDisplayObject ----

void BuffDisplayObject::Initialize() {
    // A second pass would add another timer and another click handler to the same object, so the
    // body runs once.
    if (isInitialized_) return;
    isInitialized_ = true;
    iconTexture_ = FindShopPart<engine::UITexture>(owner(), kIconTexture);
    remainingTimeLabel_ = FindShopPart<engine::UILabel>(owner(), klRemainingTimeLabel);
    descriptionLabel_ = FindShopPart<engine::UILabel>(owner(), kDescriptionLabel);
    if (auto* button = gameObject().GetComponent<engine::UIButton>()) button->onClick.Add([this] { OnClickBuff(); });
    if (descriptionLabel_) {
        engine::GameObject& description = descriptionLabel_->gameObject();
        description.SetActive(false);
        if (auto* close = FindShopPart<engine::UIButton>(&description, kCloseButton))
            close->onClick.Add([&description] { description.SetActive(false); });
    }
    timer_ = gameObject().AddComponent<KROVTimer>();
    timer_->SetTimerAction([this](TimeSpan remaining) {
        if (remainingTimeLabel_) remainingTimeLabel_->SetText(KROVUtil::GetDisplayTimeSimpleString(remaining));
    });
    // Hiding an expired icon also returns it to the bar's pool, because GetFreeDisplayObject hands
    // out inactive icons.
    timer_->SetTimeEndAction([this] { gameObject().SetActive(false); });
}

// Needs Initialize first, since timer_ is used below without a check. A null buff, or one without
// a table row, hides the icon.
void BuffDisplayObject::SetData(std::shared_ptr<BuffData> buffData, bool isSimpleMode) {
    if (!isInitialized_) {
        Debug::Log("[BuffDisplayObject] SetData, need to initialize.");
        return;
    }
    buffData_ = std::move(buffData);
    isSimpleMode_ = isSimpleMode;
    if (!buffData_ || !buffData_->buffTableData()) {
        Debug::Log("[BuffDisplayObject] SetData, _buffData is null");
        gameObject().SetActive(false);
        return;
    }
    const TableBuffData& row = *buffData_->buffTableData();
    if (iconTexture_) iconTexture_->mainTexture = BuffTexture(row.buffUIRoute(), row.buffIconName());
    // Icons are reused, so a description left open for the previous buff is closed here.
    if (descriptionLabel_) descriptionLabel_->gameObject().SetActive(false);
    if (remainingTimeLabel_) remainingTimeLabel_->gameObject().SetActive(!isSimpleMode_);
    // Kept besides being given to the timer, because OnClickBuff works out the remaining time from
    // it. The timer also runs in the simple form, where the label is hidden, so the icon still
    // disappears at expiry.
    expireDateTime_ = buffData_->expireDateTime();
    timer_->StartTimer(expireDateTime_);
}

void BuffDisplayObject::OnClickBuff() {
    if (isSimpleMode_ || !buffData_ || !buffData_->buffTableData() || !descriptionLabel_) return;
    const TableBuffData& row = *buffData_->buffTableData();
    // Measured against the lobby server's time at the moment of the press; the text is not updated
    // while it stays open.
    const int64_t remainingMs =
        TimeSpan::Between(ServerTimeManager::instance().GetServerTime(ServerType::kLobby), expireDateTime_)
            .TotalMilliseconds();
    // Days are the whole quotient, hours and minutes what is left below the next unit. For
    // example, 93,784,000 ms gives 1 day, 26 % 24 = 2 hours and 1563 % 60 = 3 minutes; the last 4
    // seconds are dropped.
    constexpr int64_t kMinuteMs = 60'000, kHourMs = 60 * kMinuteMs, kDayMs = 24 * kHourMs;
    descriptionLabel_->SetText(FormatShopText(
        "[BuffDisplayObject] OnClickBuff,", row.buffApplyTooltipStringText(),
        {remainingMs / kDayMs, (remainingMs / kHourMs) % 24, (remainingMs / kMinuteMs) % 60, ApplyAmount(row),
         row.immediatelyEffectValue()}));
    descriptionLabel_->gameObject().SetActive(true);
}

// ---- BuffDisplayParent ----

void BuffDisplayParent::Awake() { Initialize(); }

// Enabling the bar refills it with the buffs in force in the full form, so a caller with its own
// list or the simple form has to call SetData after the bar is enabled.
void BuffDisplayParent::OnEnable() { SetData(nullptr, false); }

void BuffDisplayParent::Initialize() {
    if (isInitialized_) return;
    isInitialized_ = true;
    grid_ = FindShopPart<engine::UIGrid>(owner(), kGrid);
}

void BuffDisplayParent::SetData(const std::vector<std::shared_ptr<BuffData>>* buffDataList, bool isSimpleMode) {
    Initialize();
    // Frees the whole pool before the new buffs are handed out; without this the old icons would
    // stay beside the new ones.
    for (const auto& icon : pool_)
        if (icon) icon->gameObject().SetActive(false);

    const auto show = [this](std::shared_ptr<BuffData> buff, bool isSimple) {
        // Owned items that grant no buff have nothing to show.
        if (!buff || !buff->buffTableData()) return;
        // An icon is taken only after the checks above, because taking one already switches it on.
        // A null result just leaves this buff out.
        if (auto* icon = GetFreeDisplayObject()) icon->SetData(std::move(buff), isSimple);
    };
    if (!isSimpleMode)
        for (const EventData& hotTime : StorageEvent::instance().GetOpenedHotTimeEventList())
            show(BuffData::ConvertToData(hotTime), false);
    // A null list and an empty one differ: null falls back to the buffs in force, while an empty
    // list adds no buffs, leaving only the hot-time events in the full form.
    const auto& buffs = buffDataList ? *buffDataList : BuffDataManager::instance().GetAppliedBuffDataList();
    for (const auto& buff : buffs) show(buff, isSimpleMode);
    if (grid_) grid_->Reposition();
}

// Prefers the first free icon in creation order and builds a new one only when none is free, so
// the pool grows only on demand. The result is already switched on.
BuffDisplayObject* BuffDisplayParent::GetFreeDisplayObject() {
    for (const auto& icon : pool_) {
        if (!icon || icon->gameObject().activeInHierarchy()) continue;
        icon->gameObject().SetActive(true);
        return icon.get();
    }
    engine::GameObject* parent = grid_ ? &grid_->gameObject() : owner();
    engine::GameObject* created = ResourceLoader::CreatePrefab(BUFF_DISPLAY_OBJECT_PATH, parent, false);
    auto* icon = created ? created->GetComponent<BuffDisplayObject>() : nullptr;
    if (!icon) {
        Debug::LogError("[BuffDisplayParent] GetFreeDisplayObject, template has no BuffDisplayObject");
        return nullptr;
    }
    // The name is made before the icon joins the pool, hence the + 1: with two icons in the pool
    // the next becomes Buff_3.
    created->SetName("Buff_" + std::to_string(pool_.size() + 1));
    // SetData refuses an icon that was not initialised, so this is done before the icon is handed
    // out.
    icon->Initialize();
    pool_.emplace_back(icon);
    created->SetActive(true);
    return icon;
}

// ---- BuffDetailIconParent ----

void BuffDetailIconParent::Initialize() {
    if (isInitialized_) return;
    isInitialized_ = true;
    mainIconTexture_ = FindShopPart<engine::UITexture>(owner(), kMainIconTexture);
    subIconTexture_ = FindShopPart<engine::UITexture>(owner(), kSubIconTexture);
    descriptionLabel_ = FindShopPart<engine::UILabel>(owner(), kDescriptionLabel);
    descriptionBackground_ = FindShopPart<engine::GameObject>(owner(), kDescriptionBackground);
    timer_ = gameObject().AddComponent<KROVTimer>();
    timer_->SetTimeEndAction([this] { gameObject().SetActive(false); });
    // The template's position is remembered once, as the fixed base for each later placement.
    if (descriptionLabel_) descriptionLabelPosition_ = descriptionLabel_->gameObject().localPosition();
    // A signed distance, main minus sub: with main at x = -60 and sub at x = 20 it is -80. It
    // stays 0 when either icon is missing, and the description then does not move.
    if (mainIconTexture_ && subIconTexture_)
        iconGap_ = mainIconTexture_->gameObject().localPosition().x - subIconTexture_->gameObject().localPosition().x;
}

void BuffDetailIconParent::SetData(int buffTableNo, std::optional<DateTime> expireDateTime) {
    Initialize();
    const TableBuffData* row = TableBuff::GetData(buffTableNo);
    // An unknown number returns before anything is changed, so the row keeps its former content,
    // visibility and timer.
    if (!row) {
        Debug::Log("[BuffDetailIconParent] SetData, buffTableData is null.");
        return;
    }
    if (mainIconTexture_) mainIconTexture_->mainTexture = BuffTexture(row->buffUIRoute(), row->buffIconName());
    if (subIconTexture_) subIconTexture_->mainTexture = BuffTexture(row->buffUIRoute(), row->subBuffIconName());
    if (descriptionLabel_) descriptionLabel_->SetText(FormatShopText("[BuffDetailIconParent] SetData,", row->packOpenStringText(), {ApplyAmount(*row)}));
    // The sub icon is switched before the description, because SetDescriptionActive places the
    // text according to the sub icon's state.
    SetSubIconActive(false);
    SetDescriptionActive(false);
    gameObject().SetActive(true);
    // Without an expiry the timer is released, since one started by an earlier call would
    // otherwise hide the row at the old time.
    if (expireDateTime)
        timer_->StartTimer(*expireDateTime);
    else
        timer_->ReleaseTimer();
}

// Does not move the description. Call it before SetDescriptionActive, which recomputes the
// position.
void BuffDetailIconParent::SetSubIconActive(bool isActive) {
    if (subIconTexture_) subIconTexture_->gameObject().SetActive(isActive);
}

void BuffDetailIconParent::SetDescriptionActive(bool isActive) {
    if (descriptionLabel_) descriptionLabel_->gameObject().SetActive(isActive);
    if (descriptionBackground_) descriptionBackground_->SetActive(isActive);
    PlaceDescription();
}

void BuffDetailIconParent::PlaceDescription() {
    if (!descriptionLabel_) return;
    const bool isSubIconShown = subIconTexture_ && subIconTexture_->gameObject().activeInHierarchy();
    // Starts from the remembered base, not the current position, so repeated calls do not add up.
    // With a base x of 100 and a gap of -80, the text sits at 100 beside a shown sub icon and at
    // 20 in its place when it is hidden.
    engine::Vec3 position = descriptionLabelPosition_;
    if (!isSubIconShown) position.x += iconGap_;
    descriptionLabel_->gameObject().SetLocalPosition(position);
}

}  // namespace krov
