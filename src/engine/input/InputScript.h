#pragma once
// InputScript: a timed feed of input events, for tests and for headless runs.
//
// One command a line, fields separated by spaces; blank lines and anything after a '#' are skipped:
//   at 0 pointer down 160 240       the mouse's left button at (160, 240) screen pixels, y up
//   at 3 pointer move 180 240
//   at 0.5s pointer up 180 240
//   at 10 touch 1 down 50 60        finger 1; also "move" and "up"
// The time is a frame number ("3") or seconds of real time ("0.5s"), both counted from the frame the
// script starts in (frame 0, time 0), so a time scale of 0 does not hold the script back. Lines run
// in file order: each waits for its time, and lines whose time has come run in the same frame, before
// that frame's other input. Within one unit, times may not go backwards.
//
// Line kinds are a table from the word after the time to a parser, so new kinds (a joystick, a
// button) join with AddKind without touching the others. A parser reads its fields through
// ScriptLine, which throws InputScriptError naming the file, the line and the field.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputScriptError.h"
#include "engine/input/ScriptLine.h"

namespace engine {

class PointerInput;

class InputScript {
  public:
    using Action = std::function<void(PointerInput&)>;
    // Turns the fields of one line, from `first` on (the ones after the kind's word), into what the
    // line does when its time comes.
    using Kind = std::function<Action(const ScriptLine& line, std::size_t first)>;

    // A script that knows the "pointer" and "touch" lines.
    InputScript();

    static InputScript FromText(std::string_view text, std::string source);
    static InputScript FromFile(const std::string& path);
    // The text of a script file; throws InputScriptError for a folder, a device or FIFO, or a file that
    // cannot be read.
    static std::string ReadFile(const std::string& path);

    void AddKind(std::string word, Kind kind);
    // Appends the lines of `text`; `source` names it in errors. Throws InputScriptError; on a throw
    // nothing of `text` has been added.
    void Parse(std::string_view text, const std::string& source);

    std::size_t size() const { return commands_.size(); }
    bool finished() const { return next_ >= commands_.size(); }

    // Runs every command whose time has come; `realSeconds` is the engine's real time of this frame.
    void Pump(PointerInput& input, double realSeconds);

  private:
    struct Command {
        bool inSeconds = false;
        double at = 0.0;
        Action action;
    };

    std::map<std::string, Kind, std::less<>> kinds_;
    std::vector<Command> commands_;
    double lastFrame_ = 0.0;
    double lastSeconds_ = 0.0;
    std::size_t next_ = 0;
    std::int64_t frame_ = -1;
    double start_ = 0.0;
};

}  // namespace engine
