#pragma once

#include <vector>

#include "engine/Object.h"

namespace engine {
class UIGrid;
}  // namespace engine

namespace krov {

class InGameCard;

// The cards of a world on a grid, as the map page and the new-world
// greeting show them: widgets are made as the world needs and kept, cards
// not yet public are left out, a tap opens the card's information.
class WorldCardList {
public:
    explicit WorldCardList(engine::UIGrid* grid) : _grid(grid) {}

    // `independent` and `fade` are how the card's information popup opens;
    // `progressMarksPrearranged` shows the progress bar on cards not yet released.
    void Show(const std::vector<int>& cardTableNos, bool independent, bool fade, bool progressMarksPrearranged);
    int ShownCount() const;

    // A card not yet released answers with a toast instead.
    static void OpenCardInfoPopup(const InGameCard* card, bool independent, bool fade);

private:
    engine::Ref<engine::UIGrid> _grid;
    std::vector<engine::Ref<InGameCard>> _cards;
};

}  // namespace krov
