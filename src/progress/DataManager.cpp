#include "progress/DataManager.h"

namespace snowbridge {

void DataManager::LoadData() {}
void DataManager::SaveData() {}
const SkinRegister& DataManager::Register() const {
    static const SkinRegister empty;
    return skinRegister ? *skinRegister : empty;
}
void DataManager::OnApplicationPause(bool) {}
void DataManager::OnApplicationQuit() {}

}  // namespace snowbridge
