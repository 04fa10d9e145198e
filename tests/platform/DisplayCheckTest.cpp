// Whether there is a display to open a window on, from the environment; an empty variable is no display.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/Window.h"

namespace {

// Sets or unsets a variable for the life of the object, then puts it back as it was.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DisplayCheckTest, EitherDisplayVariableSetAndNotEmptyIsADisplay) {
    struct Case {
        const char* x11;
        const char* wayland;
        bool display;
    };
    const Case cases[] = {
        {nullptr, nullptr, false},    {"", "", false},         {":0", nullptr, true},
        {nullptr, "wayland-0", true}, {"", "wayland-0", true}, {":1", "", true},
    };
    for (const Case& c : cases) {
        const ScopedEnv x11("DISPLAY", c.x11);
        const ScopedEnv wayland("WAYLAND_DISPLAY", c.wayland);
        EXPECT_EQ(platform::Window::HasDisplay(), c.display)
            << "DISPLAY=" << (c.x11 ? c.x11 : "(unset)")
            << " WAYLAND_DISPLAY=" << (c.wayland ? c.wayland : "(unset)");
    }
}

}  // namespace
