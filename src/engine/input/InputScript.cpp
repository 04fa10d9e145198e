/*
 * Reads a text script of timed pointer and touch commands and plays it into a PointerInput frame
 * by frame. Parse splits the text into lines and lets the handler registered for each line's kind
 * turn its fields into a ready action, so bad lines fail at load, not during play. Pump, meant to
 * be called once per frame, then runs the actions that have come due, in script order. A kind must
 * be added before a script that uses it is parsed.
 */
#include "engine/input/InputScript.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/input/PointerInput.h"
#include "engine/util/CharConv.h"

namespace engine {

namespace {

// Slack for comparing seconds, so that frames of exactly 1/60 s reach "0.5s" on frame 30.
constexpr double kTimeSlack = 1e-6;

// The index found is cast straight to the enum, so the words must stay in the order of its
// enumerators.
PointerEvent::Action ActionAt(const ScriptLine& line, std::size_t i) {
    return static_cast<PointerEvent::Action>(line.OneOf(i, "action", {"down", "move", "up"}));
}

// In "at 30 pointer down 100 200" `first` is 3, so the action, x and y are fields 3, 4 and 5. They
// are read now and captured by value, because the line is gone when the action runs.
InputScript::Action PointerLine(const ScriptLine& line, std::size_t first) {
    const PointerEvent::Action action = ActionAt(line, first);
    const Vec2 p{line.Number(first + 1, "x"), line.Number(first + 2, "y")};
    line.EndsAt(first + 3);
    return [e = PointerEvent{action, PointerEvent::kMouse, p}](PointerInput& input) { input.Push(e); };
}

InputScript::Action TouchLine(const ScriptLine& line, std::size_t first) {
    const int finger = line.Integer(first, "finger");
    const PointerEvent::Action action = ActionAt(line, first + 1);
    const Vec2 p{line.Number(first + 2, "x"), line.Number(first + 3, "y")};
    line.EndsAt(first + 4);
    return [e = PointerEvent{action, finger, p}](PointerInput& input) { input.Push(e); };
}

// A '#' ends the line even in the middle of a word: down#x gives just down. A '\r' separates
// fields, so CRLF files read the same.
std::vector<std::string> Fields(std::string_view text) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
        if (i >= text.size() || text[i] == '#') break;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r' && text[i] != '#') ++i;
        out.emplace_back(text.substr(start, i - start));
    }
    return out;
}

}  // namespace

InputScript::InputScript() {
    AddKind("pointer", PointerLine);
    AddKind("touch", TouchLine);
}

InputScript InputScript::FromText(std::string_view text, std::string source) {
    InputScript s;
    s.Parse(text, source);
    return s;
}

std::string InputScript::ReadFile(const std::string& path) {
    std::error_code ec;
    // Checked before opening, since on some systems a folder opens as a stream and only fails when
    // read. If the type cannot be told, the open below decides.
    const auto type = std::filesystem::status(path, ec).type();
    if (type == std::filesystem::file_type::directory)
        throw InputScriptError(path, 0, 0, path + ": is a folder, not an input script");
    if (!ec && type != std::filesystem::file_type::regular)
        throw InputScriptError(path, 0, 0, path + ": is not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw InputScriptError(path, 0, 0, path + ": cannot open the input script");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw InputScriptError(path, 0, 0, path + ": cannot read the input script");
    return text;
}

InputScript InputScript::FromFile(const std::string& path) {
    return FromText(ReadFile(path), path);
}

void InputScript::AddKind(std::string word, Kind kind) {
    kinds_[std::move(word)] = std::move(kind);
}

void InputScript::Parse(std::string_view text, const std::string& source) {
    std::vector<Command> added;
    double lastFrame = lastFrame_;
    double lastSeconds = lastSeconds_;
    int number = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        ++number;
        const ScriptLine line(source, number, Fields(text.substr(pos, end - pos)));
        pos = end + 1;
        if (line.size() == 0) continue;

        line.OneOf(0, "at", {"at"});
        Command c;
        const std::string& when = line.Word(1, "time");
        c.inSeconds = !when.empty() && when.back() == 's';
        if (c.inSeconds) {
            const std::string_view digits(when.data(), when.size() - 1);
            const auto [p, ec] = FloatFromChars(digits.data(), digits.data() + digits.size(), c.at);
            if (ec != std::errc() || p != digits.data() + digits.size() || !std::isfinite(c.at) || c.at < 0)
                line.Fail(1, "time", "expected seconds like 1.5s, got \"" + when + "\"");
        } else {
            c.at = line.Integer(1, "time");
        }
        // Frames and seconds are ordered separately: a line at frame 10 may follow one at 0.5s,
        // and equal times are allowed.
        double& last = c.inSeconds ? lastSeconds : lastFrame;
        if (c.at < last) line.Fail(1, "time", "\"" + when + "\" comes before the line above it");
        last = c.at;

        const std::string& word = line.Word(2, "kind");
        const auto kind = kinds_.find(word);
        if (kind == kinds_.end()) {
            std::string known;
            for (const auto& [name, _] : kinds_) known += (known.empty() ? "" : ", ") + name;
            line.Fail(2, "kind", "unknown kind \"" + word + "\" (known: " + known + ")");
        }
        c.action = kind->second(line, 3);
        added.push_back(std::move(c));
    }
    for (auto& c : added) commands_.push_back(std::move(c));
    lastFrame_ = lastFrame;
    lastSeconds_ = lastSeconds;
}

void InputScript::Pump(PointerInput& input, double realSeconds) {
    // Seconds count from the first pumped frame, not from when the script was loaded.
    if (frame_ < 0) start_ = realSeconds;
    ++frame_;
    const double elapsed = realSeconds - start_;
    // Stops at the first command not yet due, so a later line waits even if its own time has come:
    // frame 10 written after 0.5s runs no sooner than 0.5s.
    while (next_ < commands_.size()) {
        const Command& c = commands_[next_];
        const bool due = c.inSeconds ? elapsed + kTimeSlack >= c.at : static_cast<double>(frame_) >= c.at;
        if (!due) break;
        // Stepped before the action runs, so one that throws is not repeated on the next frame.
        ++next_;
        c.action(input);
    }
}

}  // namespace engine
