/*
 * Opens and closes a panel by changing its flag and its object's active state together.
 */
#include "home/ContentsMainViewAdditionalPrefab.h"

namespace krov {

void ContentsMainViewAdditionalPrefab::Open() {
    _isOpen = true;
    gameObject().SetActive(true);
}

void ContentsMainViewAdditionalPrefab::Close() {
    _isOpen = false;
    gameObject().SetActive(false);
}

}  // namespace krov
