/*
 * Answers the engine's device questions through small JavaScript functions: the language is read
 * once at construction, reachability is asked of the browser on each call, and a vibration goes to
 * the base class first, then to the browser.
 */
#include "platform/web/WebDevice.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "platform/Locale.h"

namespace {

// clang-format off
EM_JS(int, sb_browser_online, (), { return navigator.onLine ? 1 : 0; });
EM_JS(void, sb_browser_vibrate, (int ms), { if (navigator.vibrate) navigator.vibrate(ms); });
EM_JS(char*, sb_browser_language, (), {
    const tag = (navigator.languages && navigator.languages[0]) || navigator.language || "en";
    return stringToNewUTF8(tag);
});
// clang-format on

// A light tap, as a phone's haptic "light impact".
constexpr int kVibrationMs = 20;

}  // namespace

namespace platform {

WebDevice::WebDevice() {
    // stringToNewUTF8 allocates the text with malloc, so it belongs to this constructor and is
    // freed once the language has been worked out.
    char* tag = sb_browser_language();
    language = SystemLanguageOfLocale(tag ? tag : "en");
    std::free(tag);
}

void WebDevice::Vibrate() {
    engine::HeadlessDevice::Vibrate();
    sb_browser_vibrate(kVibrationMs);
}

engine::NetworkReachability WebDevice::reachabilityNow() const {
    return sb_browser_online() ? engine::NetworkReachability::ReachableViaLocalArea
                               : engine::NetworkReachability::NotReachable;
}

}  // namespace platform
