#pragma once
// The spot a new player meets first and does not understand: standing on their own bridge, its land
// not yet across, with no snowball left to build more. The way on is back to the island for snow.
namespace snowbridge {

class CharacterBase;

// True while `racer` is on its bridge of the current stage, that bridge is snow-fed and unfinished,
// and the racer carries no snowball (none shown, or one too small to build with).
bool OutOfSnowAtBridgeTip(const CharacterBase& racer);

}  // namespace snowbridge
