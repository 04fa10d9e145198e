#pragma once
// FatalSave: what the process does on its way down after an error nothing could handle (an exception
// outside every component callback, a noexcept broken): the running engine's preference store is
// saved, the error is written to stderr, and the process aborts.
namespace engine {

class FatalSave {
  public:
    // Installs the handler for the whole process (std::set_terminate).
    static void Install();
    // Saves the current engine's store, if any; never throws. True when nothing is left unsaved.
    static bool SaveNow();
};

}  // namespace engine
