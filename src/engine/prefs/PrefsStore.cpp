/*
 * Keeps typed settings in a map in memory and mirrors them to one versioned JSON file.
 * Construction loads the file and moves a damaged one aside; setters change the map and mark it
 * dirty; Save and FlushIfDirty turn the whole map into text and replace the file through a
 * temporary one. With a background writer the flush only posts the text, and a later flush or save
 * collects the outcome, where a failure makes the store dirty again. Once saving is off the map
 * still works, but neither call writes.
 */
#include "engine/prefs/PrefsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsWriter.h"
#include "engine/util/CharConv.h"

namespace engine {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// A file with another number, older or newer, is refused by ParseFile and then set aside by Load,
// so raising this needs a way to read the old layout first.
constexpr int kVersion = 1;

// Call it straight after the failing call: a close or unlink in between may change errno.
std::string ErrnoText() {
    return std::system_category().message(errno);
}

// The values of a file's text, or the reason it is not a preference file.
struct Parsed {
    // One map for all three types, so a key has one value and one type at a time.
    std::map<std::string, std::variant<int, float, std::string>, std::less<>> values;
    std::string fault;
};

// All or nothing: either fault is empty and values holds the whole file, or fault says why and
// values is empty.
Parsed ParseFile(const std::string& text) {
    Parsed out;
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        out.fault = "not JSON: syntax error at byte " + std::to_string(e.byte);
        return out;
    } catch (const json::exception& e) {
        // A number beyond double range, say.
        out.fault = std::string("not readable JSON: ") + e.what();
        return out;
    }
    if (!doc.is_object()) {
        out.fault = "the top level is not an object";
        return out;
    }
    const auto version = doc.find("version");
    // A missing version, or one written as 1.0, stops here.
    if (version == doc.end() || !version->is_number_integer()) {
        out.fault = "no integer \"version\"";
        return out;
    }
    // Compared in 64 bits, since 4294967297 cut down to a 32-bit int would pass as 1.
    if (version->get<std::int64_t>() != kVersion) {
        out.fault = "version " + version->dump() + " is not " + std::to_string(kVersion);
        return out;
    }
    // Each table checks its own values; the first fault found is the one reported.
    auto table = [&](const char* name, auto&& convert) {
        if (!out.fault.empty()) return;
        const auto it = doc.find(name);
        // A table may be left out; that is the same as an empty one.
        if (it == doc.end()) return;
        if (!it->is_object()) {
            out.fault = std::string("\"") + name + "\" is not an object";
            return;
        }
        for (const auto& [key, value] : it->items()) {
            std::string fault = convert(key, value);
            if (!fault.empty()) {
                out.fault = std::string("\"") + name + "\": " + fault;
                return;
            }
        }
    };
    auto insert = [&](const std::string& key, auto value) -> std::string {
        // emplace keeps the entry already there, so "lives" under both ints and floats is reported
        // instead of one silently winning.
        if (!out.values.emplace(key, std::move(value)).second)
            return "key \"" + key + "\" is also in another table";
        return {};
    };
    table("ints", [&](const std::string& key, const json& v) -> std::string {
        if (!v.is_number_integer()) return "\"" + key + "\" is not an integer";
        // Tested before the signed read below, where 18446744073709551615 would turn into -1 and
        // pass the range check.
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > std::numeric_limits<int>::max())
            return "\"" + key + "\" is out of range";
        const auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            return "\"" + key + "\" is out of range";
        return insert(key, static_cast<int>(i));
    });
    table("floats", [&](const std::string& key, const json& v) -> std::string {
        if (!v.is_number()) return "\"" + key + "\" is not a number";
        // A whole number such as 2 is fine here. 1e39 fits a double but not a float, and is
        // refused as not finite.
        const auto f = static_cast<float>(v.get<double>());
        if (!std::isfinite(f)) return "\"" + key + "\" is out of range";
        return insert(key, f);
    });
    table("strings", [&](const std::string& key, const json& v) -> std::string {
        if (!v.is_string()) return "\"" + key + "\" is not a string";
        return insert(key, v.get<std::string>());
    });
    // Values read before the fault go too; StoredInt looks only at values and relies on this.
    if (!out.fault.empty()) out.values.clear();
    return out;
}

// The double with the fewest digits that reads back as `f`: 0.1f is written as 0.1, not as
// 0.10000000149011612.
double ShortestDouble(float f) {
    char buf[64];
    const auto end = FloatToChars(buf, buf + sizeof buf, f).ptr;
    double d = static_cast<double>(f);
    FloatFromChars(buf, end, d);
    // The short form is used only if it gives back the very same float; otherwise the plain
    // widening, which is exact, is kept.
    return static_cast<float>(d) == f ? d : static_cast<double>(f);
}

// Whether anything, even a dangling link, holds this name.
bool Taken(const std::string& path) {
    struct stat st {};
    // An error other than "no such entry" counts as taken, so a name that cannot be looked up is
    // passed over. lstat does not follow links, which is how a dangling one is noticed.
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

// Writes all of `text` to `fd`, through interruptions and short writes.
bool WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take only part: with 10 bytes left and 4 written, the next round starts 4
        // further on with 6 left.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

PrefsStore::PrefsStore(std::string path, Log& log, bool guest)
    : path_(std::move(path)), log_(log), guest_(guest) {
    // Set before Load, so a guest reads the file but Save and FlushIfDirty never write it.
    if (guest_) savingOff_ = SavingOff::HeldElsewhere;
    // An empty path makes a store that lives in memory only.
    if (!path_.empty()) Load();
}

void PrefsStore::RemoveLeftovers() {
    // A crash in the middle of a write: the file itself still holds the last complete write. Only
    // regular files are ours to remove; anything else under such a name is left alone, and never
    // blocks a write, since each write picks a name of its own.
    const fs::path file(path_);
    fs::path dir = file.parent_path();
    // A bare file name has no parent path; its folder is the current one.
    if (dir.empty()) dir = ".";
    const std::string prefix = file.filename().string() + ".tmp";
    std::error_code ec;
    fs::directory_iterator it(dir, ec), end;
    // The error code forms do not throw: a folder that cannot be listed just ends the loop.
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        // For prefs.json this takes prefs.json.tmp and prefs.json.tmp-12-1, but leaves
        // prefs.json.tmpl alone.
        if (name.size() > prefix.size() && name[prefix.size()] != '-') continue;
        std::error_code typeEc;
        // is_regular_file follows links, so a link to a regular file needs the second test to be
        // spared.
        if (!it->is_regular_file(typeEc) || it->is_symlink(typeEc)) continue;
        std::error_code removeEc;
        if (fs::remove(it->path(), removeEc))
            log_.Info("Preferences: removed the half-written " + it->path().string());
        else
            log_.Error("Preferences: cannot remove the half-written " + it->path().string() + ": " +
                       removeEc.message());
    }
}

// Every way out but the last leaves values_ empty, so the getters then give their defaults. A
// guest skips the clean-up because a temporary file may belong to the running game's write in
// progress.
void PrefsStore::Load() {
    if (!guest_) RemoveLeftovers();
    // Non-blocking, so a FIFO in the file's place cannot hang the start; what it is decides the rest.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        // No file yet is no fault: nothing is logged or set aside.
        if (err == ENOENT || err == ENOTDIR) return;
        const std::string why = std::system_category().message(err);
        // Without permission to read, the content may be perfectly good, so it stays in place and
        // saving stops instead.
        if (err == EACCES || err == EPERM)
            TurnSavingOff(SavingOff::UnreadableFile,
                          "Preferences file " + path_ + " cannot be read (" + why +
                              "); saving is off for this run so that it is not written over");
        else
            SetAside("cannot be opened: " + why);
        return;
    }
    struct stat st {};
    // Asked of the open descriptor, not the path, so the check and the reads below concern the
    // same file even if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool folder = S_ISDIR(st.st_mode);
        ::close(fd);
        SetAside(folder ? "a folder, not a file" : "not a regular file");
        return;
    }
    std::string text;
    // Only a hint: the loop reads until end of file, whatever the size was.
    text.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    int readError = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            readError = errno;
            break;
        }
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (readError != 0) {
        SetAside("read error: " + std::system_category().message(readError));
        return;
    }
    // Caught ahead of the parser so that the log says more than a syntax error.
    if (text.empty()) {
        SetAside("the file is empty");
        return;
    }
    Parsed parsed = ParseFile(text);
    if (!parsed.fault.empty()) {
        SetAside(parsed.fault);
        return;
    }
    values_ = std::move(parsed.values);
}

void PrefsStore::TurnSavingOff(SavingOff why, const std::string& message) {
    // The first reason stays, so a guest remains HeldElsewhere whatever comes later; the message
    // is logged each time.
    if (savingOff_ == SavingOff::No) savingOff_ = why;
    log_.Error(message);
}

void PrefsStore::SetAside(const std::string& fault) {
    if (guest_) {
        // The running game that holds the folder deals with its own file.
        log_.Error("Preferences file " + path_ + " is damaged (" + fault + "); started from defaults");
        return;
    }
    std::error_code ec;
    for (int n = 1; n < 100000; ++n) {
        const std::string aside = path_ + ".damaged-" + std::to_string(n);
        // rename would replace an existing file, so each earlier damaged copy is kept by taking
        // the next free number.
        if (Taken(aside)) continue;
        fs::rename(fs::path(path_), fs::path(aside), ec);
        // A failed rename ends the search at once, with ec telling why. If every number was taken
        // instead, ec is clear and the message below gives no reason.
        if (ec) break;
        log_.Error("Preferences file " + path_ + " is damaged (" + fault + "); kept it as " + aside +
                   " and started from defaults");
        // The folder holds a readable store again after the first frame.
        dirty_ = true;
        return;
    }
    TurnSavingOff(SavingOff::UnreadableFile,
                  "Preferences file " + path_ + " is damaged (" + fault + ") and could not be set aside" +
                      (ec ? ": " + ec.message() : std::string()) +
                      "; started from defaults with saving off so that it is not written over");
}

// All setters end here. dirty_ asks for a write; waiting_ only notes that new defaults would go
// along with one.
void PrefsStore::Put(std::string_view key, Value value) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
        // Only a new key can wait. Changing an existing value inside a defaults block still marks
        // the store dirty.
        if (defaultsDepth_ > 0) {
            waiting_ = true;
            return;
        }
    } else if (it->second == value) {
        // Variants are equal only if the type matches too: float 1 over int 1 is a change, and
        // moves the key to another table.
        return;
    } else {
        it->second = std::move(value);
    }
    dirty_ = true;
}

void PrefsStore::SetInt(std::string_view key, int value) {
    Put(key, value);
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity: the value would be written as null, and the next load would
    // refuse the whole file. The old value under the key stays.
    if (!std::isfinite(value)) {
        log_.Error("Preferences: refused a float that is not finite for \"" + std::string(key) + "\"");
        return;
    }
    Put(key, value);
}

void PrefsStore::SetString(std::string_view key, std::string value) {
    Put(key, std::move(value));
}

// A key of another type gives the default as well; the getters never convert, so a stored float 3
// is not read as int 3.
int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

bool PrefsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PrefsStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    // Deleting an absent key must not cause a write.
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void PrefsStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

// True means no change is left to write, which also holds for a store without a path. Defaults
// that merely wait do not count, so they alone make it return true without writing.
bool PrefsStore::Save() {
    if (writer_) {
        writer_->Drain();
        // Taken before dirty_ is read, since a failed background write sets it again. Draining
        // first also keeps an older posted text from landing on top of the one written below.
        TakeWrites();
    }
    if (!dirty_) return true;
    if (path_.empty()) {
        dirty_ = waiting_ = false;
        return true;
    }
    if (savingOff_ != SavingOff::No) return false;
    // An explicit save logs its failure even when it is the same as the last one.
    return Write(true);
}

void PrefsStore::FlushIfDirty() {
    // Earlier results come first: a failure among them makes the store dirty, and the text is
    // posted again in this same call.
    if (writer_) TakeWrites();
    if (!dirty_) return;
    if (path_.empty()) {
        dirty_ = waiting_ = false;
        return;
    }
    if (savingOff_ != SavingOff::No) return;
    if (writer_) {
        // The text carries the waiting defaults too; a failed write makes the store dirty again.
        writer_->Post(Text());
        dirty_ = waiting_ = false;
        return;
    }
    // Quiet about repeats, since the store stays dirty after a failure and each later flush tries
    // again.
    Write(false);
}

std::string PrefsStore::Text() const {
    // The layout nlohmann's dump(2) gives, written key by key: building a document would look every key
    // up again and cost time quadratic in the store's size.
    constexpr auto kReplace = json::error_handler_t::replace;
    std::string tables[3];
    for (const auto& [key, value] : values_) {
        // The variant's index picks the table: 0 ints, 1 floats, 2 strings. Its order must match
        // names below, or values land in tables that ParseFile refuses.
        const std::size_t t = value.index();
        std::string& out = tables[t];
        out += out.empty() ? "\n    " : ",\n    ";
        // Dumping through json escapes quotes and control characters; bytes that are not valid
        // UTF-8 become the replacement character instead of throwing.
        out += json(key).dump(-1, ' ', false, kReplace);
        out += ": ";
        if (const int* i = std::get_if<int>(&value))
            out += std::to_string(*i);
        else if (const float* f = std::get_if<float>(&value))
            out += json(ShortestDouble(*f)).dump();
        else
            out += json(std::get<std::string>(value)).dump(-1, ' ', false, kReplace);
    }
    std::string text = "{\n  \"version\": " + std::to_string(kVersion);
    const char* names[3] = {"ints", "floats", "strings"};
    for (int t = 0; t < 3; ++t) {
        text += ",\n  \"";
        text += names[t];
        text += "\": ";
        // With only an int "lives" of 3, ints holds one indented line and closes on its own line,
        // while floats and strings are each {}.
        text += tables[t].empty() ? "{}" : "{" + tables[t] + "\n  }";
    }
    text += "\n}\n";
    return text;
}

namespace {

// Replaces the file with `text` (see the header); why it failed, or empty.
std::string ReplaceFile(const std::string& path, const std::string& text) {
    // A name of this process's own, so two games never write one temporary file, and something else in
    // the place of one name (a leftover folder) does not stop the next.
    const std::string base = path + ".tmp-" + std::to_string(::getpid());
    std::string tmp;
    int fd = -1;
    // Tries up to eight names: the base, then base-1 to base-7.
    for (int n = 0; n < 8 && fd < 0; ++n) {
        tmp = n == 0 ? base : base + "-" + std::to_string(n);
        // O_TRUNC lets a leftover of the same name be reused; O_NOFOLLOW refuses a link, so its
        // target is not overwritten.
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
        // Only errors tied to this one name lead to the next. A missing folder or a full disk
        // would fail them all, so errno is kept for the message.
        if (fd < 0 && errno != EISDIR && errno != ELOOP && errno != ETXTBSY) break;
    }
    if (fd < 0) return "cannot create " + tmp + ": " + ErrnoText();
    // The data must be on disk before the rename, or a crash could leave the real name on an
    // incomplete file.
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
        const std::string why = ErrnoText();
        ::close(fd);
        ::unlink(tmp.c_str());
        return "cannot write " + tmp + ": " + why;
    }
    // close may be the first to report a failed write, so the old file is not replaced until it
    // succeeds.
    if (::close(fd) != 0) {
        const std::string why = ErrnoText();
        ::unlink(tmp.c_str());
        return "cannot write " + tmp + ": " + why;
    }
    // The temporary file is in the same folder, so the rename swaps it in as one step: a reader
    // finds the old text or the new, never a mix.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const std::string why = ErrnoText();
        ::unlink(tmp.c_str());
        return "cannot replace the file: " + why;
    }
    // The rename itself reaches the disk once the folder is flushed; the new file is in place already.
    std::string dir = fs::path(path).parent_path().string();
    if (dir.empty()) dir = ".";
    // Failing to open or flush the folder is not reported as a failed save.
    if (const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return {};
}

}  // namespace

bool PrefsStore::Write(bool logRepeats) {
    const std::string failure = ReplaceFile(path_, Text());
    // Cleared before Written, whose callback then sees a store with nothing left to write.
    if (failure.empty()) dirty_ = waiting_ = false;
    return Written(failure, logRepeats);
}

// Both direct and background writes report here; an empty failure means success.
bool PrefsStore::Written(const std::string& failure, bool logRepeats) {
    if (!failure.empty()) {
        // A flush that fails ten times with the same text logs it once; a different text is logged
        // anew.
        if (logRepeats || failure != lastFailure_)
            log_.Error("Preferences not saved to " + path_ + ": " + failure);
        lastFailure_ = failure;
        dirty_ = true;
        return false;
    }
    // Only the first success after a failure is announced.
    if (!lastFailure_.empty()) {
        log_.Info("Preferences saved to " + path_ + " again");
        lastFailure_.clear();
    }
    // Runs on the thread that called into the store, not on the writer's, since background results
    // are handled only in TakeWrites.
    if (onWritten_) onWritten_();
    return true;
}

// Defined here, where PrefsWriter is a complete type, as destroying writer_ requires.
PrefsStore::~PrefsStore() = default;

void PrefsStore::setWriteInBackground(bool on) {
#ifdef __EMSCRIPTEN__
    // A browser page has no threads to write on; its saves go to the page's storage at once anyway.
    on = false;
#endif
    // Stores that are in memory only or belong to a guest get no writer, so asking for one does
    // nothing.
    if (on && !writer_ && !path_.empty() && !guest_) {
        // The job owns a copy of the path and touches no member of the store, so it needs no lock
        // against the setters.
        writer_ = std::make_unique<PrefsWriter>(
            [path = path_](const std::string& text) { return ReplaceFile(path, text); });
    } else if (!on && writer_) {
        writer_->Drain();
        // The results must be taken before the writer goes, or a failed last write would be lost
        // and the store would look saved.
        TakeWrites();
        writer_.reset();
    }
}

void PrefsStore::TakeWrites() {
    // Success does not clear dirty_, as the map may have changed since the post. A failure
    // followed by a success therefore leads to one more write.
    for (const std::string& failure : writer_->TakeResults()) Written(failure, false);
}

// Answers from the file, not the map, so changes not yet written do not show. Each call reads and
// parses the whole file.
int PrefsStore::StoredInt(std::string_view key, int defaultValue) const {
    if (path_.empty()) return GetInt(key, defaultValue);
    // Lets posted texts reach the file before it is read.
    if (writer_) writer_->Drain();
    std::ifstream in(path_, std::ios::binary);
    std::error_code ec;
    if (!in || !fs::is_regular_file(fs::path(path_), ec)) return defaultValue;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A damaged file has no values and so gives the default; here it is neither logged nor set
    // aside.
    const Parsed parsed = ParseFile(text);
    const auto it = parsed.values.find(key);
    if (it == parsed.values.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

// Writes text beside the store and returns the new file's path, or an empty string if no copy was
// kept. With prefs.json and the label "old", the first copy is prefs.json.old-1.
std::string PrefsStore::KeepCopy(std::string_view label, std::string_view text) {
    if (path_.empty() || savingOff_ != SavingOff::No) return {};
    std::error_code ec;
    for (int n = 1; n < 100000; ++n) {
        const std::string copy = path_ + "." + std::string(label) + "-" + std::to_string(n);
        if (Taken(copy)) continue;
        // O_EXCL covers the gap after Taken: a file that appears in between is not written over,
        // and the call gives up.
        const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) return {};
        const bool ok = WriteAll(fd, std::string(text)) && ::fsync(fd) == 0;
        // close stands first so that it runs even after a failed write; a partial copy is then
        // removed.
        if (::close(fd) != 0 || !ok) {
            ::unlink(copy.c_str());
            return {};
        }
        return copy;
    }
    return {};
}

namespace PlayerPrefs {
// These functions keep no state: each call looks up the current engine's store, so an engine must
// be running.
void SetInt(std::string_view key, int value) {
    Engine::Current().prefs().SetInt(key, value);
}
int GetInt(std::string_view key, int defaultValue) {
    return Engine::Current().prefs().GetInt(key, defaultValue);
}
void SetFloat(std::string_view key, float value) {
    Engine::Current().prefs().SetFloat(key, value);
}
float GetFloat(std::string_view key, float defaultValue) {
    return Engine::Current().prefs().GetFloat(key, defaultValue);
}
void SetString(std::string_view key, std::string value) {
    Engine::Current().prefs().SetString(key, std::move(value));
}
std::string GetString(std::string_view key, std::string defaultValue) {
    return Engine::Current().prefs().GetString(key, std::move(defaultValue));
}
bool HasKey(std::string_view key) {
    return Engine::Current().prefs().HasKey(key);
}
void DeleteKey(std::string_view key) {
    Engine::Current().prefs().DeleteKey(key);
}
void DeleteAll() {
    Engine::Current().prefs().DeleteAll();
}
bool Save() {
    // False both when changes are pending with saving off and when the write itself fails.
    return Engine::Current().prefs().Save();
}
}  // namespace PlayerPrefs

}  // namespace engine
