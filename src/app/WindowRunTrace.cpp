/*
 * Splits each frame's time among named phases and writes one CSV row per frame. BeginFrame opens a
 * row, Lap charges the time since the previous mark to a phase, and Note adds the screen and
 * scale. A row is stored only when the next BeginFrame closes it, so one more call is needed
 * before Write or the last frame is lost.
 */
#include "app/WindowRunTrace.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace snowbridge::app {

namespace {
// NameOf uses the phase's number as the index, so the names must stand in the order of the enum.
constexpr const char* kNames[WindowRunTrace::kPhases] = {
    "wait", "step", "events", "ui", "submit", "prepare", "finish", "swap", "trace", "end_of_frame"};
}  // namespace

double WindowRunTrace::Row::total() const {
    double sum = 0.0;
    for (double s : seconds) sum += s;
    return sum;
}

std::unique_ptr<WindowRunTrace> WindowRunTrace::FromEnvironment() {
    const char* path = std::getenv("SNOWBRIDGE_FRAME_TRACE");
    if (!path || !*path) return nullptr;
    return std::make_unique<WindowRunTrace>(path);
}

const char* WindowRunTrace::NameOf(Phase phase) {
    return kNames[static_cast<int>(phase)];
}

void WindowRunTrace::BeginFrame(double now) {
    if (isOpen_) {
        // The remainder goes to EndOfFrame, so a row's phases add up to the whole time between two
        // BeginFrame calls: laps at 2 and 5 ms and a new frame at 6 ms give 2, 3 and 1.
        Lap(Phase::EndOfFrame, now);
        rows_.push_back(std::move(open_));
    } else {
        first_ = now;
    }
    open_ = Row{};
    open_.frame = static_cast<std::int64_t>(rows_.size());
    open_.start = now - first_;
    isOpen_ = true;
    last_ = now;
}

void WindowRunTrace::Lap(Phase phase, double now) {
    if (!isOpen_) return;
    // Adds rather than sets, so a phase lapped twice in a frame keeps both times.
    open_.seconds[static_cast<std::size_t>(phase)] += now - last_;
    last_ = now;
}

void WindowRunTrace::Note(std::string screen, float renderScale) {
    open_.screen = std::move(screen);
    open_.renderScale = renderScale;
}

std::string WindowRunTrace::Csv() const {
    std::string out = "frame,start_s,screen,render_scale,total_ms";
    for (const char* name : kNames) out += std::string(",") + name + "_ms";
    out += "\n";
    char cell[64];
    for (const Row& r : rows_) {
        std::snprintf(cell, sizeof cell, "%lld,%.4f,", static_cast<long long>(r.frame), r.start);
        out += cell;
        out += r.screen;
        std::snprintf(cell, sizeof cell, ",%.3g,%.3f", static_cast<double>(r.renderScale), 1000 * r.total());
        out += cell;
        for (double s : r.seconds) {
            std::snprintf(cell, sizeof cell, ",%.3f", 1000 * s);
            out += cell;
        }
        out += "\n";
    }
    return out;
}

bool WindowRunTrace::Write() const {
    std::ofstream file(path_, std::ios::binary | std::ios::trunc);
    if (file) file << Csv();
    if (!file) {
        std::fprintf(stderr, "error: cannot write the frame trace %s: %s\n", path_.c_str(),
                     std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace snowbridge::app
