#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class UIButton;
class UITexture;
}  // namespace engine

namespace krov {

enum class LadderTier : int;
enum class UIViewNo : int;
struct DateTime;
class KingdomData;

// The small steps every kingdom view takes with its parts and the player.
namespace kingdom_view {

// The button on a part or below it; none for a missing part.
engine::UIButton* ButtonOf(engine::GameObject* object);
void Bind(engine::UIButton* button, std::function<void()> action);

std::string UI(int no);
// The text every kingdom purchase shows when the player lacks the price.
inline constexpr int kLackOfWealthString = 702;
void Toast(const std::string& text, float seconds = 0.75f);
// A refusal: the toast with the failure sound.
void FailureToast(const std::string& text);
// Opens a view by number; nothing when the scene lacks it.
void OpenRegisteredView(UIViewNo no);
// The signed-in player's kingdom from the pool; none without one.
std::shared_ptr<KingdomData> PlayersKingdom();
// The lobby server clock, which every kingdom countdown follows.
DateTime LobbyNow();
bool IsLobbyTimeOver(const DateTime& time);
// A player expelled while away: back to the kingdom entry, with the notice.
void ReturnExpelledToKingdomEntry();
// The picture of a ladder tier; a tier without a row leaves the texture as it was.
void SetTierTexture(engine::UITexture* texture, LadderTier tier);

}  // namespace kingdom_view
}  // namespace krov
