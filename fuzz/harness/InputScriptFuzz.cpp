// The input script format (pointer, touch and joystick lines): parsed or an InputScriptError, and
// nothing of a refused text is kept.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/Scripts.h"
#include "engine/input/InputScriptError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        (void)snowbridge::app::ParseInputScript(text, "fuzz.txt");
    } catch (const engine::InputScriptError& e) {
        if (std::string(e.what()).rfind("fuzz.txt", 0) != 0) __builtin_trap();
    }
    return 0;
}
