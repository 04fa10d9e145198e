#pragma once
// A general registry from string ids to templates.
#include <map>
#include <string>
#include <vector>

#include "engine/util/SingletonComponent.h"
#include "level/ElementInfo.h"

namespace snowbridge {

class PrefabRegister : public engine::SingletonComponent<PrefabRegister> {
  public:
    std::string linkPrefabs;
    std::string links = "Assets/Game";
    std::vector<ElementInfo> prefabs;

    // The template registered under `id`, or nullptr (logged).
    engine::TemplatePtr GetPrefab(const std::string& id) const;

  protected:
    void OnEnable() override;

  private:
    std::map<std::string, engine::TemplatePtr> _dicPrefabs;
};

}  // namespace snowbridge
