#pragma once
// GameState: what the game shows right now, in a few words a page or a test can wait for: which screen
// is up, the saved level, gold and name, where on the screen the start button and the name field take
// a press, and where the 3D picture and the player's racer are on it.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Engine;
}

namespace snowbridge::app {

struct GameState {
    // "loading" (the loading screen, a fade, or nothing yet), "home", "race", "end" (the race is
    // decided), "offline" (the no-network panel), "ad" (a full-screen ad card), or "other" (shop,
    // settings, an offer).
    std::string screen;
    int level = 0;  // The saved level, counted from 0.
    int gold = 0;
    // The start button's centre as a fraction of the screen from its top-left corner, while a press
    // there would reach it.
    std::optional<engine::Vec2> startButton;
    // The same for the player's name field on the home screen, and the name as saved.
    std::optional<engine::Vec2> nameField;
    // The open ad card's close button, while a press there would reach it (a rewarded card shows it
    // once its countdown has run out).
    std::optional<engine::Vec2> closeButton;
    std::string name;
    // The main camera's picture on the screen, fractions from the top-left: x, y, width, height.
    std::optional<engine::Vec4> view;
    // Where the player's racer stands in that picture, as a fraction of the screen from the top-left,
    // while the racer is in front of the camera.
    std::optional<engine::Vec2> player;
    // And where it is in the world.
    std::optional<engine::Vec3> playerPosition;

    nlohmann::ordered_json ToJson() const;
};

GameState ReadGameState(engine::Engine& engine);

}  // namespace snowbridge::app
