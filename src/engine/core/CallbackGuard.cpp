/*
 * Turns the exception in flight into one logged error line and, when asked, switches the component
 * off. The error is logged before the disabling, so it comes ahead of whatever OnDisable logs in
 * turn.
 */
#include "engine/core/CallbackGuard.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
std::string TypeName(const Component& c) {
    const char* mangled = typeid(c).name();
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                 std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(mangled);
}

// Needs an active catch handler: the bare throw raises the current exception again to sort it by
// type, and with none in flight it would end in std::terminate.
std::string What() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}
}  // namespace

void CallbackGuard::Failed(Component& c, const char* call, bool disable) {
    std::string text = TypeName(c) + "." + call + " on '" + c.gameObject().name() + "' threw: " + What();
    if (disable && c.enabled()) text += "; the component is disabled";
    Debug::LogError(std::move(text));
    // Disabling runs OnDisable, itself guarded; a component already off is left as it is.
    if (disable && c.enabled()) c.setEnabled(false);
}

}  // namespace engine
