// The services' files: the analytics lines as written, and the checks on the data files.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/GameContent.h"
#include "engine/data/DataError.h"
#include "services/ServiceSettings.h"
#include "services/sdk/JsonLinesAnalytics.h"

namespace snowbridge {
namespace {

namespace fs = std::filesystem;

// Checks two kinds of service file, working on real files in a temporary folder that is emptied
// before use. The analytics tests write events through JsonLinesAnalytics and read the lines back,
// across two writers and after a cut-off line. The settings tests load the shipped services folder
// as it stands, then load copies with one piece of text altered and look for the place that the
// DataError names.
fs::path Scratch(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("snowbridge_services_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A missing file gives an empty list. Text after the last newline still counts as a line, which
// lets a cut-off line be seen.
std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

TEST(AnalyticsFileTest, EachEventIsALineOnDiskAsSoonAsItIsSentAndRunsAppend) {
    const fs::path file = Scratch("analytics") / "analytics.jsonl";
    double now = 1.5;
    {
        // The clock reads now by reference, so changing the variable moves the time of the next
        // event. The block closes this writer before the second one opens the same file.
        sdk::JsonLinesAnalytics first(file, [&] { return now; });
        first.LogEvent({"start_level_001", {{"empty", std::int64_t{0}}}});
        // Read back while the writer is still open: nothing waits for a close.
        ASSERT_EQ(Lines(file).size(), 1u);
        now = 2.25;
        first.LogEvent({"ad_impression", {{"ad_platform", std::string("AppLovin")}, {"value", 0.5}}});
    }
    sdk::JsonLinesAnalytics second(file, [] { return 9.0; });
    second.LogEvent({"win_level_001", {}});
    const std::vector<std::string> expected = {
        R"({"time":1.5,"name":"start_level_001","params":[{"name":"empty","type":"int","value":0}]})",
        R"({"time":2.25,"name":"ad_impression","params":[{"name":"ad_platform","type":"string","value":"AppLovin"},)"
        R"({"name":"value","type":"double","value":0.5}]})",
        R"({"time":9.0,"name":"win_level_001","params":[]})",
    };
    EXPECT_EQ(Lines(file), expected);
    // The file holds all three events, but this writer's own list has just the one it sent.
    EXPECT_EQ(second.events.size(), 1u) << "each writer also keeps what it sent";
}

// A game killed in the middle of writing a line leaves it cut short; the next run's lines stay whole.
TEST(AnalyticsFileTest, ALineCutShortByACrashDoesNotSpoilTheNextRunsLines) {
    const fs::path file = Scratch("analytics-cut") / "analytics.jsonl";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // writer opens it. The last line has no newline, as if writing had stopped there.
    std::ofstream(file, std::ios::binary) << R"({"time":1.0,"name":"a","params":[]})"
                                          << "\n"
                                          << R"({"time":2.0,"na)";
    {
        sdk::JsonLinesAnalytics next(file, [] { return 3.0; });
        next.LogEvent({"b", {}});
    }
    const std::vector<std::string> lines = Lines(file);
    // The whole line, the fragment and the new event. Appending straight after the fragment would
    // give two lines, with the new event lost inside the broken one.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], R"({"time":2.0,"na)");
    EXPECT_EQ(lines[2], R"({"time":3.0,"name":"b","params":[]})");
}

TEST(ServiceFilesTest, TheShippedFilesLoad) {
    const ServiceSettings s = ServiceSettings::Load(content::DefaultAssetsDir() / "services");
    // Only lengths are checked for the key and the unit id, so other values of the same length
    // pass.
    EXPECT_EQ(s.account.sdkKey.size(), 86u);
    EXPECT_EQ(s.glimmerfox.interID_AppLovin.size(), 16u);
    EXPECT_EQ(s.remoteConfig.values.count("inter_time"), 1u);
    // Left unset, the shipped config forces no fetch outcome; a value such as "fail" or "pending"
    // would.
    EXPECT_FALSE(s.remoteConfig.nextFetch);
}

struct BadFile {
    const char* file;      // Under the services folder.
    const char* find;      // Text of the shipped file to replace...
    const char* replace;   // ...with this.
    const char* expected;  // What the error names: file:line: field.
};

TEST(ServiceFilesTest, AFaultNamesTheFileTheLineAndTheField) {
    const fs::path shipped = content::DefaultAssetsDir() / "services";
    // The altered text contains no line breaks, so the line numbers expected here are those of the
    // shipped files and must follow any change to their layout. The first row, for example, puts
    // an x before the key, making 87 characters where 86 are expected.
    const BadFile cases[] = {
        {"account.json", "\"sdkKey\": \"", "\"sdkKey\": \"x", "account.json:5: sdkKey: expected 86"},
        {"account.json", "\"rewardedAdUnitId\": \"", "\"rewardedAdUnitId\": \"G",
         "account.json:8: rewardedAdUnitId:"},
        {"house-ads.json", "\"pattern\": \"1\"", "\"pattern\": \"1x\"", "house-ads.json:10: fill.pattern:"},
        {"house-ads.json", "\"selfCloseSeconds\": 3.0", "\"selfCloseSeconds\": 1.0",
         "house-ads.json:12: interstitial.selfCloseSeconds:"},
        {"remote-config.json", "\"IS_SPAM\": false,", "\"IS_SPAM\": false, \"nextFetch\": \"later\",",
         "remote-config.json:7: nextFetch:"},
        {"remote-config.json", "\"inter_time\": 25", "\"inter_time\": [25]",
         "remote-config.json:5: inter_time:"},
        {"GlimmerFox/Glimmerfox_config.json", "\"interID_AppLovin\": \"", "\"interID_AppLovin\": \"12",
         "Glimmerfox_config.json:4: interID_AppLovin:"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.expected);
        // Emptied again for each case, so one case's altered file cannot affect the next.
        const fs::path dir = Scratch("bad");
        // Recursive because one of the files sits in a subfolder.
        fs::copy(shipped, dir, fs::copy_options::recursive);
        std::ifstream in(dir / c.file);
        std::stringstream text;
        text << in.rdbuf();
        in.close();
        std::string s = text.str();
        const std::size_t at = s.find(c.find);
        // If the shipped text has changed and is no longer found, the case stops here instead of
        // trying to replace at npos.
        ASSERT_NE(at, std::string::npos);
        s.replace(at, std::strlen(c.find), c.replace);
        // This temporary stream is flushed and closed at the end of the statement, before Load
        // reads the file.
        std::ofstream(dir / c.file, std::ios::trunc) << s;
        try {
            ServiceSettings::Load(dir);
            ADD_FAILURE() << "loaded";
        } catch (const engine::data::DataError& e) {
            // A substring match, as the message may hold more than the place. An exception of
            // another type is not caught here and fails the test.
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace snowbridge
