/*
 * Registers the record room's views, row and popups in the global component registry. The strings
 * are the lookup names, so renaming a class must not change them unless whatever refers to them
 * changes too.
 */
#include "replay/RecordRoomComponents.h"

#include "engine/Layout.h"
#include "replay/OrlenNewsView.h"
#include "replay/RecordRoomView.h"
#include "replay/RecordSimpleInfo.h"
#include "replay/RecordWaveDeckInfoPopup.h"
#include "replay/RequestReplaySharePopup.h"

namespace krov {

void RegisterRecordRoomComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<RecordRoomView>("RecordRoomView");
    registry.Register<OrlenNewsView>("OrlenNewsView");
    registry.Register<RecordSimpleInfo>("RecordSimpleInfo");
    registry.Register<RequestReplaySharePopup>("RequestReplaySharePopup");
    registry.Register<RecordWaveDeckInfoPopup>("RecordWaveDeckInfoPopup");
}

}  // namespace krov
