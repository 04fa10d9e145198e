#include "platform/web/WebPage.h"

#include <emscripten.h>

#include "engine/ui/InputField.h"

namespace {
// The page's side of these lives in web/page.js (window.snowbridge).
// clang-format off
EM_JS(int, sb_page_css_width, (), { return window.snowbridge.cssWidth(); });
EM_JS(int, sb_page_css_height, (), { return window.snowbridge.cssHeight(); });
EM_JS(void, sb_page_text_input, (int on), { window.snowbridge.textInput(!!on); });
EM_JS(void, sb_page_state, (const char* json), { window.snowbridge.setState(UTF8ToString(json)); });
EM_JS(void, sb_page_sync, (), { window.snowbridge.syncStorage(); });
// clang-format on
}  // namespace

namespace platform::web {

void CanvasCssSize(int& width, int& height) {
    width = sb_page_css_width();
    height = sb_page_css_height();
}

void SetTextInput(bool on) {
    sb_page_text_input(on ? 1 : 0);
}
void ReportState(const std::string& json) {
    sb_page_state(json.c_str());
}
void SyncStorage() {
    sb_page_sync();
}

}  // namespace platform::web

// Typing in the page's hidden text field reaches the focused name field.
extern "C" {
EMSCRIPTEN_KEEPALIVE void sb_web_type_text(const char* utf8) {
    if (engine::InputField::focused()) engine::InputField::TypeText(utf8);
}

// 1 backspace, 2 delete, 3 left, 4 right, 5 enter.
EMSCRIPTEN_KEEPALIVE void sb_web_key(int key) {
    if (!engine::InputField::focused()) return;
    switch (key) {
        case 1:
            engine::InputField::Backspace();
            break;
        case 2:
            engine::InputField::Delete();
            break;
        case 3:
            engine::InputField::MoveCaret(-1);
            break;
        case 4:
            engine::InputField::MoveCaret(1);
            break;
        case 5:
            engine::InputField::Submit();
            break;
        default:
            break;
    }
}
}
