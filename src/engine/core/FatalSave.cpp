/*
 * Turns a failure nothing caught into a last save, one line on stderr and an abort. Once Install
 * has run, std::terminate enters OnTerminate, which calls SaveNow before it reports.
 */
#include "engine/core/FatalSave.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {

namespace {
[[noreturn]] void OnTerminate() {
    const bool saved = FatalSave::SaveNow();
    const char* what = "unknown error";
    // The message can only be read by rethrowing the exception; one not derived from
    // std::exception keeps the default text.
    if (std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            what = ex.what();
        } catch (...) {
        }
    }
    std::fprintf(stderr, "error: fatal: %s (%s)\n", what,
                 saved ? "the preferences were saved" : "the preferences could not be saved");
    std::abort();
}
}  // namespace

void FatalSave::Install() {
    std::set_terminate(OnTerminate);
}

bool FatalSave::SaveNow() {
    if (!Engine::HasCurrent()) return true;
    // A throwing Save counts as a failed one, so the report and the abort still follow.
    try {
        return Engine::Current().prefs().Save();
    } catch (...) {
        return false;
    }
}

}  // namespace engine
