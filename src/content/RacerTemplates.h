#pragma once
// The racers: a character model per skin, the animator they share, and the player and computer racer
// templates around them.
#include <filesystem>

#include "content/Palette.h"
#include "content/Skins.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Template.h"
#include "racers/RacerTunables.h"

namespace snowbridge::content {

struct RacerTuning {
    float speed = 5.f;
    float speedSnow = 1.f;
    float speedSnowEnd = 1.6f;
    float timeCreateSnow = 0.5f;
};

struct RacerTunings {
    RacerTuning player;
    RacerTuning computer;
    PlayerTunables playerMoves;
    ComputerTunables computerMoves;
};

// Reads assets/racers/tuning.json. Throws engine::data::DataError naming the file, the line and the field.
RacerTunings LoadRacerTunings(const std::filesystem::path& assetsDir);

// The character animator: integer "stage" picks the state (0 or 1 idle/run, 5 down, 6 kick with its
// "Event_Kick", 7 and 8 ice, 11 cheering, 12 boosted run), float "slide_stage" the slide pose.
engine::AnimatorControllerPtr MakeRacerAnimator();

// A character model for a skin: the animator, the animation-event receiver with its booster flames,
// and the figure built from the skin's look.
engine::TemplatePtr MakeCharacterModel(const SkinLook& look, engine::AnimatorControllerPtr animator,
                                       const Palette& palette);

struct RacerParts {
    engine::TemplatePtr defaultModel;  // Worn until the saved skin is put on.
    engine::TemplatePtr snowBit;
    engine::MaterialPtr trail;
    engine::MaterialPtr snow;
    engine::MaterialPtr booster;  // See-through glow of a running booster.
};

// The player's racer (PlayerController) and a computer racer (AIPlayer).
engine::TemplatePtr MakePlayerTemplate(const RacerTuning& tuning, const PlayerTunables& moves,
                                       const RacerParts& parts);
engine::TemplatePtr MakeComputerTemplate(const RacerTuning& tuning, const ComputerTunables& moves,
                                         const RacerParts& parts);

}  // namespace snowbridge::content
