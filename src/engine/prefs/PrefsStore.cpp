#include "engine/prefs/PrefsStore.h"

#include <fcntl.h>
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
#include "engine/util/CharConv.h"

namespace engine {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr int kVersion = 1;

std::string ErrnoText() {
    return std::system_category().message(errno);
}

// The values of a file's text, or the reason it is not a preference file.
struct Parsed {
    std::map<std::string, std::variant<int, float, std::string>, std::less<>> values;
    std::string fault;
};

Parsed ParseFile(const std::string& text) {
    Parsed out;
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        out.fault = "not JSON: syntax error at byte " + std::to_string(e.byte);
        return out;
    }
    if (!doc.is_object()) {
        out.fault = "the top level is not an object";
        return out;
    }
    const auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer()) {
        out.fault = "no integer \"version\"";
        return out;
    }
    if (version->get<std::int64_t>() != kVersion) {
        out.fault = "version " + version->dump() + " is not " + std::to_string(kVersion);
        return out;
    }
    // Each table checks its own values; the first fault found is the one reported.
    auto table = [&](const char* name, auto&& convert) {
        if (!out.fault.empty()) return;
        const auto it = doc.find(name);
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
        if (!out.values.emplace(key, std::move(value)).second)
            return "key \"" + key + "\" is also in another table";
        return {};
    };
    table("ints", [&](const std::string& key, const json& v) -> std::string {
        if (!v.is_number_integer()) return "\"" + key + "\" is not an integer";
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > std::numeric_limits<int>::max())
            return "\"" + key + "\" is out of range";
        const auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            return "\"" + key + "\" is out of range";
        return insert(key, static_cast<int>(i));
    });
    table("floats", [&](const std::string& key, const json& v) -> std::string {
        if (!v.is_number()) return "\"" + key + "\" is not a number";
        const auto f = static_cast<float>(v.get<double>());
        if (!std::isfinite(f)) return "\"" + key + "\" is out of range";
        return insert(key, f);
    });
    table("strings", [&](const std::string& key, const json& v) -> std::string {
        if (!v.is_string()) return "\"" + key + "\" is not a string";
        return insert(key, v.get<std::string>());
    });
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
    return static_cast<float>(d) == f ? d : static_cast<double>(f);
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
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

PrefsStore::PrefsStore(std::string path, Log& log) : path_(std::move(path)), log_(log) {
    if (!path_.empty()) Load();
}

void PrefsStore::Load() {
    std::error_code ec;
    const fs::path tmp(path_ + ".tmp");
    if (fs::exists(tmp, ec)) {
        // A crash in the middle of a write: the file itself still holds the last complete write.
        if (fs::remove(tmp, ec))
            log_.Info("Preferences: removed the half-written " + tmp.string());
        else
            log_.Error("Preferences: cannot remove the half-written " + tmp.string() + ": " + ec.message());
    }
    if (!fs::exists(fs::path(path_), ec)) {
        if (ec) log_.Error("Preferences: cannot look for " + path_ + ": " + ec.message());
        return;
    }
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        log_.Error("Preferences: cannot open " + path_ + "; starting from defaults");
        return;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        log_.Error("Preferences: cannot read " + path_ + "; starting from defaults");
        return;
    }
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

void PrefsStore::SetAside(const std::string& fault) {
    std::error_code ec;
    for (int n = 1; n < 100000; ++n) {
        const std::string aside = path_ + ".damaged-" + std::to_string(n);
        if (fs::exists(fs::path(aside), ec) || ec) continue;
        fs::rename(fs::path(path_), fs::path(aside), ec);
        if (ec) break;
        log_.Error("Preferences file " + path_ + " is damaged (" + fault + "); kept it as " + aside +
                   " and started from defaults");
        return;
    }
    log_.Error("Preferences file " + path_ + " is damaged (" + fault + ") and could not be set aside" +
               (ec ? ": " + ec.message() : std::string()) + "; started from defaults");
}

void PrefsStore::Put(std::string_view key, Value value) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (it->second == value) {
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
    if (!std::isfinite(value)) {
        log_.Error("Preferences: refused a float that is not finite for \"" + std::string(key) + "\"");
        return;
    }
    Put(key, value);
}

void PrefsStore::SetString(std::string_view key, std::string value) {
    Put(key, std::move(value));
}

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
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void PrefsStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool PrefsStore::Save() {
    if (!dirty_) return true;
    if (path_.empty()) {
        dirty_ = false;
        return true;
    }
    return Write(true);
}

void PrefsStore::FlushIfDirty() {
    if (!dirty_) return;
    if (path_.empty()) {
        dirty_ = false;
        return;
    }
    Write(false);
}

bool PrefsStore::Write(bool logRepeats) {
    // Version first, then the tables, each in key order, so the file reads well and diffs cleanly.
    nlohmann::ordered_json doc;
    doc["version"] = kVersion;
    doc["ints"] = nlohmann::ordered_json::object();
    doc["floats"] = nlohmann::ordered_json::object();
    doc["strings"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value))
            doc["ints"][key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            doc["floats"][key] = ShortestDouble(*f);
        else
            doc["strings"][key] = std::get<std::string>(value);
    }
    const std::string text = doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

    const std::string tmp = path_ + ".tmp";
    auto fail = [&](const std::string& what) {
        if (logRepeats || what != lastFailure_) log_.Error("Preferences not saved to " + path_ + ": " + what);
        lastFailure_ = what;
        return false;
    };
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create " + tmp + ": " + ErrnoText());
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
        const std::string why = ErrnoText();
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail("cannot write " + tmp + ": " + why);
    }
    if (::close(fd) != 0) {
        const std::string why = ErrnoText();
        ::unlink(tmp.c_str());
        return fail("cannot write " + tmp + ": " + why);
    }
    if (::rename(tmp.c_str(), path_.c_str()) != 0) {
        const std::string why = ErrnoText();
        ::unlink(tmp.c_str());
        return fail("cannot replace the file: " + why);
    }
    // The rename itself reaches the disk once the folder is flushed; the new file is in place already.
    std::string dir = fs::path(path_).parent_path().string();
    if (dir.empty()) dir = ".";
    if (const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    dirty_ = false;
    if (!lastFailure_.empty()) {
        log_.Info("Preferences saved to " + path_ + " again");
        lastFailure_.clear();
    }
    if (onWritten_) onWritten_();
    return true;
}

namespace PlayerPrefs {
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
    return Engine::Current().prefs().Save();
}
}  // namespace PlayerPrefs

}  // namespace engine
