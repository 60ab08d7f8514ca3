#include "widgets/CommonWidgets.h"

#include "engine/Layout.h"
#include "widgets/ListViewer.h"
#include "widgets/SelectionWidgets.h"
#include "widgets/ToastMessage.h"

namespace krov {

void RegisterCommonWidgetComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<ToastMessagePrefab>("ToastMessagePrefab");
    registry.Register<ListViewerComponent>("ListViewerComponent");
    registry.Register<PageBase>("PageBase");
    registry.Register<ChoiceList>("ChoiceList");
    registry.Register<ChoiceListItem>("ChoiceListItem");
    registry.Register<CommonCategoryParent>("CommonCategoryParent");
    registry.Register<CommonCategoryButton>("CommonCategoryButton");
    registry.Register<SwitchingObject>("SwitchingObject");
}

}  // namespace krov
