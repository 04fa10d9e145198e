// The game in a browser page. The page's address may ask for a seed (?seed=7) and for the bot to play
// (?autoplay), as the command line's --seed and --autoplay do.
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/AppSetup.h"
#include "app/Options.h"
#include "app/web/BrowserRun.h"
#include "devtools/AutoPilot.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefsStore.h"
#include "platform/web/WebDevice.h"
#include "platform/web/WebPage.h"

namespace {
// clang-format off
EM_JS(char*, sb_page_query, (const char* name), {
    const value = new URLSearchParams(location.search).get(UTF8ToString(name));
    return value === null ? 0 : stringToNewUTF8(value);
});
// clang-format on

// Whether the page's address has ?name, and its value.
bool Query(const char* name, std::string& value) {
    char* v = sb_page_query(name);
    if (!v) return false;
    value = v;
    std::free(v);
    return true;
}
}  // namespace

int main() {
    // The page preloads the data files here.
    setenv("SNOWBRIDGE_ASSETS", "/assets", 0);
    snowbridge::app::Options options;
    platform::web::CanvasCssSize(options.width, options.height);
    std::string value;
    if (Query("seed", value)) options.seed = std::strtoull(value.c_str(), nullptr, 10);
    const bool autoplay = Query("autoplay", value) && value != "0";
    // Nobody is at the page to close an ad while the bot plays.
    options.autoplay = autoplay;
    snowbridge::app::GameStart start =
        snowbridge::app::StartGame(options, platform::web::kDataFolder, platform::web::kDataFolder,
                                   std::make_unique<platform::WebDevice>());
    if (!start.engine) return 1;
    // Every write of the store reaches IndexedDB, so closing the tab loses nothing.
    start.engine->prefs().setOnWritten(platform::web::SyncStorage);
    if (autoplay) {
        engine::GameObject& bot = start.engine->scenes().activeScene().CreateGameObject("AutoPilot");
        bot.AddComponent<snowbridge::AutoPilot>();
        engine::DontDestroyOnLoad(bot);
    }
    return snowbridge::app::RunInBrowser(std::move(start)) ? 0 : 1;
}
