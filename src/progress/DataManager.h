#pragma once
// DataManager: the holder of the live player record and of the skin registry. Lives for the whole run
// of the app; loads the record once and writes it under "PlayerData".
#include "engine/util/SingletonComponent.h"
#include "progress/PlayerData.h"
#include "progress/SkinRegister.h"

namespace snowbridge {

class DataManager : public engine::SingletonComponent<DataManager> {
  public:
    DataManager() { isDontDestroy = true; }

    // Before LoadData: the starting record the template gave.
    PlayerData playerData;
    SkinRegisterPtr skinRegister;

    // Replaces the live record by the stored one, if any (a stored text with faults is copied aside
    // first and its good fields kept), and makes sure Skin_0 is owned. Writes the store only to put
    // a saved level or name outside its bounds back inside them.
    void LoadData();
    void SaveData();
    // Whether LoadData has run; pause and quit save the record only after it.
    bool loaded() const { return loaded_; }

    // A skin bought with gold is paid for when the roulette starts and granted when it lands, two
    // seconds apart. The price is kept in the store between the two, so a game ended in between gives
    // the gold back on its next start instead of losing it.
    void BeginGoldPurchase(int price);
    void EndGoldPurchase();
    // Gives back the price of a purchase that a previous run left unfinished. Returns it (0 if none).
    int SettleInterruptedPurchase();

    // The registry, empty when none was given.
    const SkinRegister& Register() const;

  protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    bool loaded_ = false;
};

}  // namespace snowbridge
