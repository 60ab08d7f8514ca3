/*
 * Opens the base view or popup before its list and closes the list before the base, so the list
 * runs only inside an open owner; without a component, only the base call runs.
 */
#include "widgets/ListViewerViews.h"

namespace krov {

void ListViewerBase::OpenView() {
    ContentsUIBase::OpenView();
    if (auto* component = list()) component->Open();
}

void ListViewerBase::CloseView() {
    if (auto* component = list()) component->Close();
    ContentsUIBase::CloseView();
}

void PopupListViewerBase::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    if (auto* component = list()) component->Open();
}

void PopupListViewerBase::ClosePopup() {
    if (auto* component = list()) component->Close();
    PopupBase::ClosePopup();
}

}  // namespace krov
