#pragma once
// WindowRunTrace: a developer's record of where each window frame's time goes, asked for with
// SNOWBRIDGE_FRAME_TRACE=FILE: the wait for the frame's turn, the game step, the events, the UI, the
// render submit, the warm-up, the GL driver finishing the picture, the swap (the present to the display)
// and the end of the frame (scene changes, saves, the run's own bookkeeping). Written as CSV, one row a
// frame, when the run ends; without the variable the window run makes none.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace snowbridge::app {

class WindowRunTrace {
  public:
    // Trace: what the trace itself costs (reading the screen's name).
    enum class Phase { Wait, Step, Events, Ui, Submit, Prepare, Finish, Swap, Trace, EndOfFrame };
    static constexpr int kPhases = 10;

    struct Row {
        std::int64_t frame = 0;
        double start = 0.0;  // Seconds since the first frame's wait began.
        std::string screen;
        float renderScale = 1.f;
        std::array<double, kPhases> seconds{};
        double total() const;
    };

    // The trace SNOWBRIDGE_FRAME_TRACE asks for, or none.
    static std::unique_ptr<WindowRunTrace> FromEnvironment();
    explicit WindowRunTrace(std::string path) : path_(std::move(path)) {}

    // A frame's wait begins at `now` (seconds on any steady clock); the frame before it, if any, ends.
    void BeginFrame(double now);
    // The time since the last lap went to `phase`.
    void Lap(Phase phase, double now);
    // What the frame showed.
    void Note(std::string screen, float renderScale);

    // The rows of the frames that ended.
    const std::vector<Row>& rows() const { return rows_; }
    static const char* NameOf(Phase phase);
    // The CSV text: a header, then a row a frame, times in milliseconds.
    std::string Csv() const;
    // Writes the CSV to the file asked for; false (and says why on stderr) when it cannot.
    bool Write() const;

  private:
    std::string path_;
    std::vector<Row> rows_;
    Row open_;
    bool isOpen_ = false;
    double first_ = 0.0, last_ = 0.0;
};

}  // namespace snowbridge::app
