#pragma once
// DeveloperMode: whether the developer tools (the home screen's level strip and the cheat panel) show.
// On for one run with --dev, or on for good once stored in the preference store (seven taps on the
// About popup's version line turn the stored switch on and off).
namespace snowbridge {

struct DeveloperMode {
    static bool IsOn();
    static bool Stored();
    // Writes the stored switch; answers the new value.
    static bool ToggleStored();
    // The --dev of this run; the app sets it for every run, so one run's choice never leaks into the next.
    static void SetForRun(bool on);
    static bool ForRun();
};

}  // namespace snowbridge
