#pragma once

namespace krov {

// The record room's view, its rows and its share popup.
void RegisterRecordRoomComponents();

}  // namespace krov
