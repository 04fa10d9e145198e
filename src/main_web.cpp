// The game in a browser page.
#include <cstdlib>
#include <memory>

#include "app/AppSetup.h"
#include "app/Options.h"
#include "app/web/BrowserRun.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PrefsStore.h"
#include "platform/web/WebDevice.h"
#include "platform/web/WebPage.h"

int main() {
    // The page preloads the data files here.
    setenv("SNOWBRIDGE_ASSETS", "/assets", 0);
    snowbridge::app::Options options;
    platform::web::CanvasCssSize(options.width, options.height);
    snowbridge::app::GameStart start = snowbridge::app::StartGame(options, platform::web::kDataFolder,
                                                                  std::make_unique<platform::WebDevice>());
    if (!start.engine) return 1;
    // Every write of the store reaches IndexedDB, so closing the tab loses nothing.
    start.engine->prefs().setOnWritten(platform::web::SyncStorage);
    return snowbridge::app::RunInBrowser(std::move(start)) ? 0 : 1;
}
