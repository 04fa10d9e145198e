// The preference file: whatever the bytes, loading never throws or crashes, and a store that loaded
// writes a file that loads back cleanly with the same keys.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A folder per input, gone when the input is done: libFuzzer may end the process without running
    // static destructors. Memory-backed where there is such a folder, since every save is flushed.
    static const fs::path base =
        fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path dir = base / ("sb_fuzz_prefs_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Cleanup {
        const fs::path& dir;
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } cleanup{dir};
    const fs::path file = dir / "prefs.json";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Log log;
    log.setEcho(false);
    std::size_t keys = 0;
    {
        engine::PrefsStore store(file.string(), log);
        keys = store.size();
        const bool accepted = log.ErrorCount() == 0;
        store.SetString("fuzz.marker", "x");
        if (!store.Save()) __builtin_trap();
        keys = store.size();
        if (!accepted) return 0;
    }
    engine::Log again;
    again.setEcho(false);
    engine::PrefsStore back(file.string(), again);
    if (again.ErrorCount() != 0 || back.size() != keys || back.GetString("fuzz.marker") != "x")
        __builtin_trap();
    return 0;
}
