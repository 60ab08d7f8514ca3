/*
 * Keeps renderers in step with the UI's drawing order and opens web pages from buttons. The
 * sorting component records its renderers once in Awake, then copies the base widget's sorting
 * order and a queue derived from its draw call onto them in every LateUpdate. The web button hooks
 * its click in Awake and works out the link at the moment of the click, from the settings table
 * first and its own list second.
 */
#include "widgets/UIBehaviours.h"

#include <optional>

#include "engine/Layout.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "platform/Browser.h"
#include "tables/core/StringTableLoader.h"
#include "widgets/LinkedParts.h"

namespace krov {

// ---- UISortBehavior

void UISortBehavior::ReadFields(const engine::Fields& fields) {
    _baseWidget = LinkedComponent<engine::UIWidget>(fields, "baseWidget");
    anotherWidget = LinkedComponent<engine::UIWidget>(fields, "anotherWidget");
    _isFront = fields.GetBool("isFront", _isFront);
    sortType = static_cast<SortType>(fields.GetInt("sortType", static_cast<int>(sortType)));
}

void UISortBehavior::RemapReferences(const engine::ReferenceMap& map) {
    _baseWidget = map.Map(_baseWidget);
    anotherWidget = map.Map(anotherWidget);
}

void UISortBehavior::Initialize() {
    // Runs once, so renderers that join the tree afterwards are not sorted.
    if (_isInitialize) return;
    _isInitialize = true;
    for (auto* renderer : gameObject().GetComponentsInChildren<engine::Renderer>(true)) {
        bool known = false;
        for (auto& [recorded, order] : _renderers) known = known || recorded.get() == renderer;
        if (!known) _renderers.emplace_back(renderer, renderer->sortingOrder);
    }
    // A false _isFront wins over the sortType that was read: even kBetween turns into kBehind.
    if (!_isFront) {
        Debug::Log("[UISortBehavior] Initialize, Using obsolete value. Convert to sortType.");
        sortType = SortType::kBehind;
    }
}

void UISortBehavior::ApplySorting() {
    if (!_baseWidget) return;
    // Without a draw call there is no queue to sort against, and the renderers keep their last
    // values. The draw call is asked for anew each time, so a changed queue is followed.
    const auto base = _baseWidget->drawCall();
    if (!base) return;
    for (auto& [ref, order] : _renderers) {
        engine::Renderer* renderer = ref.get();
        if (!renderer) continue;
        // A renderer whose queue cannot be worked out is left as it is, sorting order included.
        std::optional<int> renderQueue;
        switch (sortType) {
            case SortType::kFront: renderQueue = base->renderQueue + 1; break;
            case SortType::kBehind: renderQueue = base->renderQueue - 1; break;
            case SortType::kBetween: {
                const auto other = anotherWidget ? anotherWidget->drawCall() : std::nullopt;
                if (!other) {
                    // This break leaves the switch, not the loop: renderQueue stays empty and the
                    // check below skips the renderer.
                    Debug::LogError("[UISortBehavior] _anotherWidget is null or _anotherWidget.drawCall is null.");
                    break;
                }
                // The middle is cut to a whole number: queues 3000 and 3005 give 3002. Neighbours
                // such as 3000 and 3001 have no number between them and give 3000.
                const float mid = static_cast<float>(base->renderQueue) +
                                  0.5f * static_cast<float>(other->renderQueue - base->renderQueue);
                renderQueue = static_cast<int>(mid);
                break;
            }
        }
        if (!renderQueue) continue;
        renderer->sortingOrder = base->sortingOrder;
        renderer->material().renderQueue = *renderQueue;
    }
}

// ---- OpenWebButton


void OpenWebButton::ReadFields(const engine::Fields& fields) {
    _pageLinkDataList.clear();
    for (const auto& entry : fields.Children("pageLinkDataList"))
        _pageLinkDataList.push_back(
            {static_cast<LocalizingNations>(entry.GetInt("localizingNations")), entry.GetString("url")});
    _isUseLocalizing = fields.GetBool("isUseLocalizing", _isUseLocalizing);
    _pageLinkType = static_cast<PageLinkType>(fields.GetInt("pageLinkType", _pageLinkType));
}

void OpenWebButton::Awake() {
    if (auto* button = gameObject().GetComponent<engine::UIButton>()) {
        // The handler holds a Ref and tests it, so a click after this component is gone does
        // nothing.
        engine::Ref<OpenWebButton> self(this);
        button->onClick.Add([self] {
            if (self) self->ButtonClick();
        });
    }
}

// The pointer leads into _pageLinkDataList and holds only until that list changes. With duplicate
// languages the first entry wins.
const std::string* OpenWebButton::GetPageLink(LocalizingNations localizingNations) const {
    for (const auto& entry : _pageLinkDataList)
        if (entry.localizingNations == localizingNations) return &entry.url;
    return nullptr;
}

void OpenWebButton::ButtonClick() {
    // With localizing off, nation stays NONE, so the entry listed under NONE is the one that
    // opens.
    LocalizingNations nation = LocalizingNations::NONE;
    std::string link;
    if (_isUseLocalizing) {
        nation = StringTableLoader::instance().localizing();
        if (_pageLinkType != PageLinkType::kNone) {
            using Settings = TableCustomDataManager::SettingLanguageData;
            auto settings =
                TableCustomDataManager::GetTableCustomData<Settings>(TableCustomDataManager::kSettingLanguageData);
            // Missing settings end the click here, without a look at the button's own list.
            if (!settings) return;
            link = settings->GetLocalizingPageLink(nation, _pageLinkType);
        }
    }
    // The own list serves when localizing is off, when the page type is kNone, or when the table's
    // link is empty.
    if (link.empty())
        if (const std::string* own = GetPageLink(nation)) link = *own;
    if (link.empty()) return;
    Debug::Log("[OpenWebButton] ButtonClick, Open url= " + link);
    platform::Browser::OpenURL(link);
}

}  // namespace krov
