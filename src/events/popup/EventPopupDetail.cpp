#include "events/popup/EventPopupDetail.h"

#include <optional>

#include "events/EventWidgetParts.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "events/records/EventData.h"
#include "events/records/QuestData.h"
#include "framework/Debug.h"
#include "framework/KROVUtil.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/Util.h"
#include "framework/enums/EconomyEnums.h"
#include "shop/GrantViewParts.h"
#include "state/StorageUser.h"
#include "tables/content/EventTables.h"
#include "tables/content/GuideTables.h"
#include "tables/economy/TableShopItem.h"

namespace krov {

namespace {
template <class T>
T* ComponentOf(engine::GameObject* object) {
    return object ? object->GetComponent<T>() : nullptr;
}

engine::GameObject* Find(const std::map<int, engine::GameObject*>& parts, int no) {
    auto it = parts.find(no);
    return it == parts.end() ? nullptr : it->second;
}

bool LoadTextureInto(engine::GameObject* part, const std::string& path) {
    auto* texture = ComponentOf<engine::UITexture>(part);
    if (!texture) return false;
    texture->mainTexture = ResourceLoader::LoadResource<engine::Texture>(path, true);
    return texture->mainTexture != nullptr;
}
}  // namespace

// ---- A reward slot ----

void EventPopupDetailRewardObject::Initialize() {
    if (_isInitialize) return;
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    ActivateItemName(false);
    _isInitialize = true;
}

engine::GameObject* EventPopupDetailRewardObject::Part(Parts part) const { return Find(_parts, static_cast<int>(part)); }

void EventPopupDetailRewardObject::SetData(const std::string& iconFullPath, int table801No, int rewardCount,
                                           bool isProgress, bool isReceived,
                                           const std::string& descriptionImageFullPath, bool isCountActiveOnReceived) {
    Initialize();
    _iconFullPath = iconFullPath;
    _shopItemTableData = TableShopItem::GetData(table801No);
    _rewardCount = rewardCount;
    _isProgress = isProgress;
    _isReceived = isReceived;
    _descriptionImageFullPath = descriptionImageFullPath;
    _isCountActiveOnReceived = isCountActiveOnReceived;
    SetUI();
}

void EventPopupDetailRewardObject::SetUI() {
    gameObject().SetActive(_shopItemTableData != nullptr);
    if (!_shopItemTableData) return;
    grantview::SetText(ComponentOf<engine::UILabel>(Part(Parts::ItemTitle)), _shopItemTableData->nameText());
    grantview::SetSprite(ComponentOf<engine::UISprite>(Part(Parts::Background)),
                         _isProgress && !_isReceived ? PROGRESS_BG : DEFAULT_BG);
    grantview::Show(Part(Parts::IconTexture), true);
    LoadTextureInto(Part(Parts::IconTexture), _iconFullPath);

    auto* count = ComponentOf<engine::UILabel>(Part(Parts::CountLabel));
    const bool countShown = !_isReceived || _isCountActiveOnReceived;
    grantview::Show(count, countShown);
    const WealthType type = _shopItemTableData->wealthType();
    const std::string amount = Util::GetPriceStringFromValue(static_cast<int32_t>(_rewardCount));
    const bool isCounted = KROVUtil::IsPack(type) || type == WealthType::Special || type == WealthType::Card;
    grantview::SetText(count, countShown ? (isCounted ? "x" + amount : amount) : std::string());

    grantview::Show(Part(Parts::IconOpacityObj), _isReceived);
    grantview::Show(Part(Parts::ReceivedObject), _isReceived);
    engine::GameObject* description = Part(Parts::DescriptionImage);
    const bool hasDescription = KROVUtil::HasStringValue(_descriptionImageFullPath);
    grantview::Show(description, hasDescription);
    if (hasDescription) {
        LoadTextureInto(description, _descriptionImageFullPath);
        Debug::LogWarning("_descriptionImageTextureFullPath : " + _descriptionImageFullPath);
    }
}

void EventPopupDetailRewardObject::SetCurrentProgressState(bool isSelect) {
    grantview::Show(Part(Parts::CurrentProgressObj), isSelect);
}

void EventPopupDetailRewardObject::SetItemNameOutLineColor(engine::Color outlineColor, engine::Color bgColor) {
    ActivateItemName(true);
    if (auto* name = ComponentOf<engine::UILabel>(Part(Parts::ItemTitle))) name->effectColor = outlineColor;
    if (auto* background = ComponentOf<engine::UISprite>(Part(Parts::ItemTitleBG))) background->color = bgColor;
}

void EventPopupDetailRewardObject::ActivateItemName(bool isActive) {
    grantview::Show(Find(_parts, static_cast<int>(Parts::ItemTitle)), isActive);
    grantview::Show(Find(_parts, static_cast<int>(Parts::ItemTitleBG)), isActive);
}

// ---- A page ----

EventPopupDetailBase::EventPopupDetailBase() = default;
EventPopupDetailBase::~EventPopupDetailBase() = default;

engine::GameObject* EventPopupDetailBase::Part(Parts part) const { return Find(_parts, static_cast<int>(part)); }

void EventPopupDetailBase::Initialize() {
    if (_isInitialize) return;
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    engine::GameObject* tooltip = Part(Parts::kPackDetailTooltipParent);
    grantview::Show(tooltip, false);
    if (auto* button = ComponentOf<engine::UIButton>(tooltip)) {
        engine::Ref<EventPopupDetailBase> self(this);
        button->onClick.Add([self] {
            if (self) self->ClosePackDetailTooltip();
        });
    }
    for (const auto& [no, child] : TREE::GetChildList<engine::GameObject>(Part(Parts::kRewardList)))
        if (auto* reward = child->GetComponent<EventPopupDetailRewardObject>()) {
            reward->Initialize();
            _eventPopupDetailRewardObjectList.push_back(reward);
        }
    _isInitialize = true;
}

void EventPopupDetailBase::SetData(const EventData* eventData) {
    if (!eventData) {
        Debug::LogError("[EventPopupDetailBase] SetData, eventData is null");
        return;
    }
    Initialize();
    _eventQuestData = std::make_unique<EventData>(*eventData);
    _eventQuestTableData = TableEventQuest::GetData(eventData->increase());
    _questTableData = _eventQuestTableData ? TableQuest::GetData(_eventQuestTableData->questTableLink()) : nullptr;
    _currentProgressQuestData =
        _questTableData ? StorageUser::instance().GetQuestData(_questTableData->no()) : nullptr;
    const int detailNo = _currentProgressQuestData ? _currentProgressQuestData->detailTableNo() : 0;
    if (const TableQuestDetailData* step = TableQuestDetail::GetData(detailNo))
        SetUI(*step);
    else
        Debug::LogError("[EventPopupDetailBase] SetData, displayQuestDetailTableData is null. tableNo= " +
                        std::to_string(detailNo));
}

void EventPopupDetailBase::SetUI(const TableQuestDetailData& step) {
    engine::GameObject* background = Part(Parts::kBackgroundTexture);
    grantview::Show(background, LoadTextureInto(background, step.eventImageRoute() + step.eventBackGround()));
    grantview::SetText(ComponentOf<engine::UILabel>(Part(Parts::kTitleLabel)), step.questTitleText());
    if (_eventQuestData)
        grantview::SetText(ComponentOf<engine::UILabel>(Part(Parts::kDurationLabel)),
                           KROVUtil::GetDateTermString(
                               DateTime::FromUnixMilliseconds(static_cast<int64_t>(_eventQuestData->startTime())),
                               DateTime::FromUnixMilliseconds(static_cast<int64_t>(_eventQuestData->endTime()))));
    engine::GameObject* description = Part(Parts::kDescriptionLabel);
    const std::string text = _eventQuestTableData ? _eventQuestTableData->eventDescriptionText() : std::string();
    grantview::Show(description, KROVUtil::HasStringValue(text));
    grantview::SetText(ComponentOf<engine::UILabel>(description), text);
    ClosePackDetailTooltip();
}

void EventPopupDetailBase::ResettingPopup() {
    if (_resettingPopupAction) _resettingPopupAction();
}

void EventPopupDetailBase::ClosePackDetailTooltip() { grantview::Show(Part(Parts::kPackDetailTooltipParent), false); }

// ---- The strip of steps ----

void EventPopupDetailQuestSeven::SetUI(const TableQuestDetailData& displayStep) {
    EventPopupDetailBase::SetUI(displayStep);
    const auto& rewards = eventPopupDetailRewardObjectList();
    if (rewards.empty()) return;
    for (auto* reward : rewards) reward->gameObject().SetActive(false);
    const std::shared_ptr<QuestData>& record = currentProgressQuestData();
    if (!questTableData() || !record) return;
    size_t i = 0;
    for (const TableQuestDetailData* step = TableQuestDetail::GetData(questTableData()->beginDetailNo());
         step && i < rewards.size(); step = TableQuestDetail::GetData(step->questLinkTableNo()), ++i) {
        if (step->itemCodeList().empty()) {
            Debug::LogError(std::string(LogTag()) + "tempQuestDetailTableData.itemCodeList.Count <= 0");
            break;
        }
        if (step->questRewardCountList().empty()) {
            Debug::LogError(std::string(LogTag()) + "tempQuestDetailTableData.questRewardCountList.Count <= 0");
            break;
        }
        const bool isCurrent = step->no() == record->detailTableNo();
        const bool received = isCurrent ? record->isComplete() : step->no() < record->detailTableNo();
        EventPopupDetailRewardObject* reward = rewards[i];
        reward->SetData(step->imageRoute() + (step->itemImageNameList().empty() ? "" : step->itemImageNameList()[0]),
                        step->itemCodeList()[0], step->questRewardCountList()[0], isCurrent, received,
                        step->eventDescriptionImage(), false);
        if (step->imageStringColorList().empty()) {
            reward->ActivateItemName(false);
        } else {
            const engine::Color color = ParseHtmlColor(step->imageStringColorList()[0]).value_or(engine::Color{0, 0, 0, 1});
            reward->SetItemNameOutLineColor(color, color);
        }
    }
}

}  // namespace krov
