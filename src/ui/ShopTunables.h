#pragma once
// The skin shop's and the unlock offer's numbers, read from assets/progress/shop.json; the defaults here
// are the game's own values, which the shipped file repeats.
namespace snowbridge {

struct ShopTunables {
    int price = 5000;           // gold for one random skin
    int draws = 15;             // slots the roulette lights before it lands
    float drawGap = 0.15f;      // seconds between two draws
    float noThanksDelay = 2.f;  // seconds before the unlock offer can be turned down
};

}  // namespace snowbridge
