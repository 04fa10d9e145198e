#pragma once
// Device facts behind one interface: what the phone (or the desktop standing in for it) can tell
// and do. The platform layer implements it for real; HeadlessDevice is set by tests and bots.
#include <optional>
#include <string>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };

class Device {
  public:
    virtual ~Device() = default;

    // What the device reports, unless a forced value stands in for it (`--offline`, a script's
    // "network" line, a test).
    NetworkReachability internetReachability() const { return forced_ ? *forced_ : reachabilityNow(); }
    bool isOnline() const { return internetReachability() != NetworkReachability::NotReachable; }
    void forceReachability(std::optional<NetworkReachability> r) { forced_ = r; }
    // The system language as an English name ("English", "Chinese", "Japanese", ...), as phones
    // report it; "Unknown" when it cannot be told.
    virtual std::string systemLanguage() const = 0;
    virtual void Vibrate() = 0;
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    // Told by the window whenever its drawable size is known or changes.
    virtual void setScreenSize(int width, int height) = 0;
    // Keeping the screen awake while playing.
    virtual void setNeverSleep(bool neverSleep) = 0;
    virtual void setTargetFrameRate(int fps) = 0;

  protected:
    virtual NetworkReachability reachabilityNow() const = 0;

  private:
    std::optional<NetworkReachability> forced_;
};

// Facts set by hand: tests and headless runs, where nothing should depend on the machine.
class HeadlessDevice : public Device {
  public:
    std::string systemLanguage() const override { return language; }
    void Vibrate() override { ++vibrations; }
    int screenWidth() const override { return width; }
    int screenHeight() const override { return height; }
    void setScreenSize(int w, int h) override {
        width = w;
        height = h;
    }
    void setNeverSleep(bool b) override { neverSleep = b; }
    void setTargetFrameRate(int fps) override { targetFrameRate = fps; }

    NetworkReachability reachability = NetworkReachability::ReachableViaLocalArea;
    std::string language = "English";
    int vibrations = 0;
    int width = 540;
    int height = 1170;
    bool neverSleep = false;
    int targetFrameRate = 60;

  protected:
    NetworkReachability reachabilityNow() const override { return reachability; }
};

}  // namespace engine
