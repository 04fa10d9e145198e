#pragma once
// LanguageChoice: the settings panel's list of languages, each named in its own words. The current
// language's button is tinted `c_Chosen`, the others `c_Other`; pressing one chooses that language
// through the language manager, so every text on screen changes at once and the choice is saved.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace snowbridge {

class LanguageChoice : public engine::Component {
  public:
    struct Option {
        std::string lang_code;
        engine::Ref<engine::Image> image;
    };
    std::vector<Option> options;
    engine::Vec4 c_Chosen{1.f};
    engine::Vec4 c_Other{0.5f, 0.5f, 0.5f, 1.f};

    void OnClickLanguage(const std::string& lang_code);

  protected:
    void OnEnable() override;

  private:
    void Mark();
};

}  // namespace snowbridge
