#pragma once
// PrefsStore: the player's preferences, int, float and string values under string keys, kept in one
// JSON file. PlayerPrefs:: reaches the current engine's store, as game code expects.
//
// A key holds one type at a time: setting it with another type replaces the value, and reading it as
// another type gives the default. Ints are 32-bit; floats must be finite (others are refused, since
// JSON cannot hold them); strings are UTF-8 (invalid bytes are written as U+FFFD).
//
// The file (each table in key order):
//   {"version":1,"ints":{"Level":3},"floats":{"volume":0.5},"strings":{"player_name":"Ann"}}
// A missing table reads as empty; unknown top-level members are ignored.
//
// Loading happens once, in the constructor:
//   - temporary files ("<path>.tmp", "<path>.tmp-N") left by a crash in the middle of a write are
//     removed, and the file itself (the last complete write) loads;
//   - only a regular file is read (a FIFO never blocks the start, a device is never read);
//   - a file that is not JSON, not of the shape above, holds a number out of range, is not a regular
//     file or gives a read error is renamed to "<path>.damaged-N" (the first N from 1 that is free),
//     the store starts empty and an error names the file, the fault and the copy;
//   - a file that exists but cannot be opened, or cannot be set aside, is never written over: the
//     store starts empty with saving off (savingOff() says why);
//   - no file is an empty store, not an error.
// Writing replaces the file atomically: a temporary file of this process is written, flushed to disk
// and renamed over the file, so a reader sees either the old file or the new one. Its cost is linear
// in the store's size. FlushIfDirty (end of every frame) and Save (pause, quit) write only when
// something changed since the last successful write. A failed write is logged as an error, returns
// false and leaves the store dirty, so the next frame tries again; a streak of the same failure is
// logged once. With an empty path nothing touches the disk. With writing in the background (a window
// run), FlushIfDirty hands the text to a thread of its own and returns at once; what came of it is logged
// at a later flush (a failure leaves the store dirty again), and Save, StoredInt and turning it off wait
// for the write under way first.
//
// A key that is missing gets a value the game works out the same way on every start (a default, the
// language the system reports) inside a Defaults scope: the value is kept and goes to disk with the
// next write, but costs no write of its own, so a start that changes nothing else writes nothing. A
// crash loses only what the next start works out again.
//
// A store opened as a guest (another running game holds its folder) reads the file, touches nothing
// on disk and never writes.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Log;
class PrefsWriter;

class PrefsStore {
  public:
    // Why nothing is written to the file.
    enum class SavingOff { No, UnreadableFile, HeldElsewhere };

    PrefsStore(std::string path, Log& log, bool guest = false);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // While one lives, a value set under a missing key waits for the next write (see above).
    class Defaults {
      public:
        explicit Defaults(PrefsStore& store) : store_(store) { ++store_.defaultsDepth_; }
        ~Defaults() { --store_.defaultsDepth_; }
        Defaults(const Defaults&) = delete;
        Defaults& operator=(const Defaults&) = delete;

      private:
        PrefsStore& store_;
    };

    void SetInt(std::string_view key, int value);
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    void SetString(std::string_view key, std::string value);
    std::string GetString(std::string_view key, std::string defaultValue = "") const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes now if anything changed; true when the file holds every value.
    bool Save();
    void FlushIfDirty();
    // Whether FlushIfDirty writes on a thread of its own (see above); off by default, and always off in
    // a browser page.
    void setWriteInBackground(bool on);

    // Called after every successful write (a browser copies the file to its persistent storage).
    void setOnWritten(std::function<void()> onWritten) { onWritten_ = std::move(onWritten); }

    bool dirty() const { return dirty_; }
    // Defaults the file does not hold yet; they go with the next write.
    bool waiting() const { return waiting_; }
    // Changes the file does not hold: the last write failed or saving is off (then defaults count too,
    // since no later write takes them along).
    bool unsaved() const { return (dirty_ || (waiting_ && savingOff_ != SavingOff::No)) && !path_.empty(); }
    SavingOff savingOff() const { return savingOff_; }
    // What the file on disk holds under `key` now (the in-memory value with an empty path).
    int StoredInt(std::string_view key, int defaultValue = 0) const;
    // Writes `text` next to the file as "<path>.<label>-N" (the first N from 1 that is free) and
    // returns that path; empty when nothing may be written or the write failed.
    std::string KeepCopy(std::string_view label, std::string_view text);
    const std::string& path() const { return path_; }
    std::size_t size() const { return values_.size(); }

  private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void RemoveLeftovers();
    void SetAside(const std::string& fault);
    void TurnSavingOff(SavingOff why, const std::string& message);
    void Put(std::string_view key, Value value);
    bool Write(bool logRepeats);
    // What a write's outcome means for the store: a failure logged and the store dirty again.
    bool Written(const std::string& failure, bool logRepeats);
    void TakeWrites();
    // The file's text for the values now.
    std::string Text() const;

    std::string path_;
    Log& log_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    bool waiting_ = false;
    int defaultsDepth_ = 0;
    std::string lastFailure_;
    SavingOff savingOff_ = SavingOff::No;
    bool guest_ = false;
    std::function<void()> onWritten_;
    std::unique_ptr<PrefsWriter> writer_;  // Last: finishes its write before the rest goes.
};

namespace PlayerPrefs {
void SetInt(std::string_view key, int value);
int GetInt(std::string_view key, int defaultValue = 0);
void SetFloat(std::string_view key, float value);
float GetFloat(std::string_view key, float defaultValue = 0.f);
void SetString(std::string_view key, std::string value);
std::string GetString(std::string_view key, std::string defaultValue = "");
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();
bool Save();
}  // namespace PlayerPrefs

}  // namespace engine
