// The kill test: headless runs that save are ended with SIGKILL at random moments, a few hundred times.
// Two runs in three are bot races (a win saves the level and the gold); every third is a scripted
// purchase in the shop (5000 gold for a skin, saved after the roulette). After each, the store must
// parse; the level, the skins owned and the player's worth (gold plus 5000 for each skin bought) must
// not be below what the last completed save held; and no temporary files may pile up.
// Usage: kill_test [KILLS] [SECONDS]   (defaults 300 kills, at most 120 s)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

#include "support/Subprocess.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kSkinPrice = 5000;
// Enough for every skin the shop sells, so purchases go on through the run.
constexpr int kStartingGold = 50000;

struct Progress {
    bool present = false;
    bool parses = false;
    int level = 0;
    int gold = 0;
    int skins = 0;
    int pending = 0;  // The price of a purchase paid for and not yet granted.
    std::string text;
    // A purchase turns gold into a skin; nothing should make the two together worth less.
    long long worth() const { return gold + pending + static_cast<long long>(kSkinPrice) * (skins - 1); }
};

Progress Read(const fs::path& file) {
    Progress p;
    std::error_code ec;
    if (!fs::exists(file, ec)) return p;
    p.present = true;
    p.text = snowbridge::testing::Slurp(file.string());
    const auto doc = nlohmann::json::parse(p.text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || doc.value("version", 0) != 1) return p;
    p.parses = true;
    p.level = doc.value("/ints/Level"_json_pointer, 0);
    p.pending = doc.value("/ints/ShopPurchasePending"_json_pointer, 0);
    const std::string record = doc.value("/strings/PlayerData"_json_pointer, std::string("{}"));
    const auto r = nlohmann::json::parse(record, nullptr, false);
    if (r.is_discarded()) {
        p.parses = false;
        return p;
    }
    p.gold = r.value("coinCollected", 0);
    p.skins = r.contains("skinCollected") && r["skinCollected"].is_array()
                  ? static_cast<int>(r["skinCollected"].size())
                  : 1;
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    const int wanted = argc > 1 ? std::atoi(argv[1]) : 300;
    const double budget = argc > 2 ? std::atof(argv[2]) : 120.0;
    char name[] = "/tmp/sb_kill_XXXXXX";
    if (!::mkdtemp(name)) return 2;
    const fs::path root(name), data = root / "data";
    fs::create_directories(data);
    const fs::path file = data / "prefs.json";
    const std::string exe = SNOWBRIDGE_EXE;
    // The shop opens once the home screen takes presses, and the roulette takes about 2 s.
    const fs::path buyScript = root / "buy.txt";
    {
        std::FILE* f = std::fopen(buyScript.c_str(), "w");
        if (!f) return 2;
        std::fputs("at 3s tap BtnShop\nat 3.5s tap BtnUnlockCoin\n", f);
        std::fclose(f);
        f = std::fopen(file.c_str(), "w");
        if (!f) return 2;
        std::fprintf(f,
                     "{\"version\":1,\"ints\":{},\"floats\":{},\"strings\":{\"PlayerData\":"
                     "\"{\\\"coinCollected\\\":%d,\\\"skinUsed\\\":0,\\\"skinCollected\\\":[0]}\"}}",
                     kStartingGold);
        std::fclose(f);
    }

    auto runArgs = [&](int seed) {
        snowbridge::testing::ChildRun run;
        if (seed % 3 == 0)
            run.args = {"--headless", "--script",           buyScript.string(), "--seconds",  "8",
                        "--seed",     std::to_string(seed), "--prefs-dir",      data.string()};
        else
            run.args = {"--headless",         "--autoplay",  "--seed",
                        std::to_string(seed), "--prefs-dir", data.string()};
        return run;
    };
    // One whole race first: how long one takes here sets the range of the kill moments.
    const auto t0 = Clock::now();
    const auto first = snowbridge::testing::RunChild(exe, runArgs(1), root.string());
    const double raceSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
    if (first.exitCode != 0) {
        std::fprintf(stderr, "kill test: a whole race failed (exit %d): %s\n", first.exitCode,
                     first.err.c_str());
        return 1;
    }

    std::mt19937 rng(20261224);
    std::uniform_real_distribution<double> moment(0.0, raceSeconds * 1.3);
    Progress last = Read(file);
    int kills = 0, completed = 1, saves = 0, purchases = 0, lost = 0, unreadable = 0, mostTemps = 0,
        strays = 0;
    const auto start = Clock::now();
    for (int seed = 2; kills < wanted; ++seed) {
        if (std::chrono::duration<double>(Clock::now() - start).count() > budget) break;
        const std::string out = (root / "out").string(), err = (root / "err").string();
        const pid_t pid = snowbridge::testing::StartChild(exe, runArgs(seed), out, err);
        const auto killAt = Clock::now() + std::chrono::duration<double>(moment(rng));
        int status = 0;
        bool exited = false;
        while (Clock::now() < killAt)
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                exited = true;
                break;
            } else {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        if (!exited) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            if (WIFSIGNALED(status)) ++kills;
        }
        if (WIFEXITED(status)) ++completed;

        const Progress now = Read(file);
        if (now.present && !now.parses) {
            ++unreadable;
            std::fprintf(stderr, "kill test: after run %d the store does not parse:\n%s\n", seed,
                         now.text.c_str());
        }
        if (now.parses) {
            if (now.level < last.level || now.skins < last.skins || now.worth() < last.worth()) {
                ++lost;
                std::fprintf(
                    stderr,
                    "kill test: run %d went back from level %d, gold %d, %d skins to level %d, gold %d, "
                    "%d skins\n",
                    seed, last.level, last.gold, last.skins, now.level, now.gold, now.skins);
            }
            if (now.skins > last.skins) ++purchases;
            if (now.text != last.text) ++saves;
            last = now;
        }
        int temps = 0;
        for (const auto& e : fs::directory_iterator(data)) {
            const std::string n = e.path().filename().string();
            if (n.rfind("prefs.json.tmp", 0) == 0)
                ++temps;
            else if (n != "prefs.json" && n != "prefs.lock" && n != "analytics.jsonl")
                ++strays;  // A damaged copy or anything else that should never appear.
        }
        mostTemps = std::max(mostTemps, temps);
    }
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf(
        "kill test: %d kills, %d runs to the end, %d saves seen (%d of them purchases), progress lost %d "
        "times, "
        "store unreadable %d times, at most %d temporary file(s) left, %d stray file(s); "
        "level %d, gold %d, %d skins at the end; %.1f s (a whole race takes %.0f ms)\n",
        kills, completed, saves, purchases, lost, unreadable, mostTemps, strays, last.level, last.gold,
        last.skins, took, raceSeconds * 1000.0);
    std::error_code ec;
    fs::remove_all(root, ec);
    const bool ok =
        lost == 0 && unreadable == 0 && mostTemps <= 1 && strays == 0 && kills >= wanted / 2 && purchases > 0;
    if (!ok) std::printf("kill test: FAILED\n");
    return ok ? 0 : 1;
}
