/*
 * Loads the game's data files from a private copy of the shipped assets, so a test can damage one
 * without touching the originals. The failure tests edit or delete a file, load everything again
 * and expect a DataError whose text leads back to the mistake. The other tests load the copy
 * untouched and compare it with default-constructed tunables, which ties the numbers in the files
 * to those in the code. An edit has to be written out before the load, and the line it is expected
 * on is worked out from the text before the edit.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "content/CourseConfig.h"
#include "content/GameContent.h"
#include "content/RacerTemplates.h"
#include "content/ShopTuning.h"
#include "engine/data/DataError.h"
#include "level/MapInfo.h"

namespace snowbridge {
namespace {

// The float's bits, to tell values apart that compare equal only by rounding (std::bit_cast is not in
// every standard library this builds with).
std::uint32_t FloatBits(float f) {
    // Copying the bytes is the defined way to reinterpret a float, where a pointer cast would
    // break the aliasing rules. Compared as bits, 0.0 and -0.0 differ although == calls them
    // equal.
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

namespace fs = std::filesystem;

// A file that can't be opened gives an empty string and no error, so a wrong path shows up later,
// when the searched text isn't found.
std::string ReadText(const fs::path& p) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

int LineOf(const std::string& text, const std::string& fragment) {
    std::size_t at = text.find(fragment);
    if (at == std::string::npos) return -1;
    return 1 +
           static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// A copy of the shipped assets in a temporary folder, for breaking one file at a time.
class DataFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Names of parameterised tests contain a slash, which would turn the folder name into a
        // nested path. The process id and test name together keep tests running at the same time
        // out of each other's folders.
        std::replace(name.begin(), name.end(), '/', '_');
        dir_ = fs::temp_directory_path() / ("snowbridge-assets-" + std::to_string(::getpid()) + "-" + name);
        // A run that crashed may have left a folder of the same name. The copy below has no
        // overwrite option, so it would throw on the first file already there.
        fs::remove_all(dir_);
        fs::copy(content::DefaultAssetsDir(), dir_, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Replaces the first `from` in a data file (a bare name is a course file); returns the line it is on.
    int Break(const std::string& file, const std::string& from, const std::string& to) {
        // "islands.json" becomes course/islands.json in the copy, while "racers/tuning.json"
        // already has a folder and is taken from the top of the assets.
        const fs::path p = file.find('/') == std::string::npos ? dir_ / "course" / file : dir_ / file;
        std::string text = ReadText(p);
        const std::size_t at = text.find(from);
        // The ASSERT macros return without a value, so they can't be used in a function returning
        // int. If the text is missing, the replace below throws out_of_range, which ends the test
        // before the file is written.
        EXPECT_NE(at, std::string::npos) << from;
        // Taken before the replacement, while `from` is still in the text. When `from` spans
        // several lines, this is the line of its first character.
        const int line = LineOf(text, from);
        text.replace(at, from.size(), to);
        // The stream is a temporary that closes at the end of this statement, so the whole edit is
        // on disk before the caller loads it.
        std::ofstream(p, std::ios::trunc) << text;
        return line;
    }

    fs::path dir_;
};

TEST_F(DataFilesTest, ShippedAssetsLoad) {
    auto content = content::GameContent::Load(dir_);
    EXPECT_EQ(content->config.numPlayer, 4);
    EXPECT_GE(content->islands.size(), 3u);
    EXPECT_EQ(content->bridgeData->data.size(), static_cast<std::size_t>(kBridgeTypeCount));
    EXPECT_EQ(content->courses.size(), 5u);
    // Between them the hand-made courses use every bridge kind.
    std::set<BridgeType> used;
    // The set drops repeats, so its size reaches kBridgeTypeCount only if no kind is left out. A
    // new kind fails here until some course layout uses it.
    for (const auto& c : content->config.courses)
        for (const MapInfo& e : c.layout)
            if (e.typeElement == MapElementType::Bridge) used.insert(e.typeBridge);
    EXPECT_EQ(used.size(), static_cast<std::size_t>(kBridgeTypeCount));
}

struct BrokenCase {
    const char* file;
    // Only the first occurrence is edited, so this text must be specific enough to hit the element
    // named in `field`. Reordering or reformatting a data file can make it hit another element, or
    // nothing.
    const char* from;
    const char* to;
    const char* field;  // Expected in the message.
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BrokenCase. Without it, a failing case would be printed as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.file << " with " << c.to;
}

// The fixture's SetUp runs for each case, so every edit starts from a fresh copy and no case sees
// another's damage.
class BrokenFileTest : public DataFilesTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenFileTest, ErrorNamesFileLineAndField) {
    const BrokenCase& c = GetParam();
    const int line = Break(c.file, c.from, c.to);
    try {
        content::GameContent::Load(dir_);
        // Reached only when the load accepts the broken file. An exception of another type isn't
        // caught below and fails the test as well.
        FAIL() << "a broken " << c.file << " loaded";
    } catch (const engine::data::DataError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find(c.file), std::string::npos) << what;
        // The colons on both sides make the number match whole: ":12:" isn't found in ":112:" or
        // ":120:".
        EXPECT_NE(what.find(":" + std::to_string(line) + ":"), std::string::npos)
            << what << " (line " << line << ")";
        EXPECT_NE(what.find(c.field), std::string::npos) << what;
    }
}

// The edits cover wrong types, values out of range, misspelt keys, lists of the wrong length and
// broken JSON. Misspelt keys are there because an ignored one would leave its setting unread
// without a word. The course rules are broken narrowly where they can be: x = 10.5 is just past
// half of the first island's width of 20.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenFileTest,
    ::testing::Values(
        BrokenCase{"islands.json", "\"width\": 20", "\"width\": \"wide\"", "islands[0].width"},
        BrokenCase{"islands.json", "\"width\": 22", "\"width\": 12", "islands[1].width"},
        BrokenCase{"islands.json", "\"booster\": null", "\"boster\": null", "boster"},
        // Guides steeper than 60 degrees would fill a short island.
        BrokenCase{"islands.json", "\"guideAngle\": 35", "\"guideAngle\": 80", "walls.guideAngle"},
        BrokenCase{"racers.json", "\"numPlayer\": 4", "\"numPlayer\": 1", "numPlayer"},
        BrokenCase{"bridges.json", "\"maxEnergy\": 6}", "\"maxEnergy\": -6}", "bridges[0].maxEnergy"},
        BrokenCase{"bridges.json", "{\"kind\": \"Lava\"", "{\"kind\": \"Magma\"", "bridges[4].kind"},
        BrokenCase{"layouts.json", "[\"Island\", \"Normal\", \"Island\", \"Normal\", \"Island\"",
                   "[\"Island\", \"Ice_Bridge\", \"Island\", \"Normal\", \"Island\"", "courses[0].layout[1]"},
        BrokenCase{"endisland.json", "\"length\": 64", "\"length\": 64,", ""},
        BrokenCase{"skies.json", "\"zenith\": [0.26, 0.52, 0.92]", "\"zenith\": [0.26, 0.52]",
                   "skies[0].zenith"},
        BrokenCase{"progress/shop.json", "\"price\": 5000", "\"price\": 0", "price"},
        BrokenCase{"progress/shop.json", "\"draws\": 15", "\"draws\": 1.5", "draws"},
        BrokenCase{"progress/shop.json", "\"drawGap\": 0.15", "\"drawgap\": 0.15", "drawgap"},
        BrokenCase{"rides.json", "\"run2Speed\": 20.0", "\"run2Speed\": 0", "railCar.run2Speed"},
        BrokenCase{"rides.json", "\"dropVelocity\": [0, -20, 12]", "\"dropVelocity\": [0, -20]",
                   "railCar.dropVelocity"},
        BrokenCase{"rides.json", "\"secondClipDelay\": 0.97", "\"secondClipDelay\": \"soon\"",
                   "iceSlide.secondClipDelay"},
        BrokenCase{"rides.json", "\"doorSeconds\": 0.3", "\"doorSecond\": 0.3", "doorSecond"},
        // The course rules, each just past what it allows.
        BrokenCase{"islands.json", "[[-6, 3], [5, 4], [0, 7], [-5, 10], [6, 11]]",
                   "[[-6, 3], [5, 4], [0, 7], [-5, 10]]", "islands[2].points: needs at least 5 points"},
        BrokenCase{"islands.json", "[[-6, 3], [6, 3]", "[[-6, 3], [10.5, 3]",
                   "islands[0].points[1]: point lies off"},
        BrokenCase{"islands.json", "[-6, 12], [6, 12]]", "[-6, 12], [6, 16.5]]",
                   "islands[0].points[5]: point lies off"},
        BrokenCase{"islands.json", "[[-7, 4]", "[[-7, -0.5]", "islands[1].points[0]: point lies off"},
        BrokenCase{"endisland.json", "[0, 0, 20], [0, 0, 40]", "[0, 0, 20], [0, 0, 20]",
                   "finishRun[3]: the finish run must go ahead"},
        BrokenCase{"bridges.json", "{\"kind\": \"Ice\", ", "{\"kind\": \"Normal\", ",
                   "bridges[1].kind: kind Normal twice"},
        BrokenCase{"racers/tuning.json", "\"turnShare\": 0.15", "\"turnShare\": 0", "player.turnShare"},
        BrokenCase{"racers/tuning.json", "\"boosterSeconds\": 15.0", "\"boosterSecs\": 15.0", "boosterSecs"},
        BrokenCase{"racers/tuning.json", "\"downTime\": 2.25", "\"downTime\": \"long\"", "computer.downTime"},
        BrokenCase{"racers/tuning.json", "\"speedMax\": 6.0", "\"speedMax\": 99", "computer.speedMax"},
        // A missing field is named at the line of its object.
        BrokenCase{"racers/tuning.json", "\"timeCreateSnow\": 0.5,\n               \"startDelay\": 0.75, ",
                   "\"timeCreateSnow\": 0.5,\n               ", "computer.startDelay"}),
    [](const ::testing::TestParamInfo<BrokenCase>& p) {
        // Test names may hold only letters, digits and underscores, so the extension is cut and
        // slashes are replaced. Several cases share a file, and the index keeps their names
        // unique: "progress/shop.json" at index 10 becomes "progress_shop_10".
        std::string name = p.param.file;
        name = name.substr(0, name.find('.'));
        std::replace(name.begin(), name.end(), '/', '_');
        return name + "_" + std::to_string(p.index);
    });

TEST_F(DataFilesTest, ABrokenLanguageTableStopsTheLoadAtItsLine) {
    const fs::path table = dir_ / "i18n" / "languages.txt";
    // Kept in memory so that each case, and the valid table after them, starts from the shipped
    // text and not from the previous case's damage.
    const std::string shipped = ReadText(table);
    struct Case {
        const char* name;
        std::string from, to;
        const char* message;
    };
    const Case cases[] = {
        {"AFieldTooMany", "\nclose;Close;", "\nclose;Close;Shut;", "has 13 fields"},
        {"ACodeTwice", "key;EN;ZH;FR", "key;EN;ZH;EN", "\"EN\" is in the header twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = shipped;
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        const int line = LineOf(text, c.from) + (c.from.front() == '\n' ? 1 : 0);
        text.replace(at, c.from.size(), c.to);
        std::ofstream(table, std::ios::trunc | std::ios::binary) << text;
        try {
            content::GameContent::Load(dir_);
            ADD_FAILURE() << "loaded";
        } catch (const engine::data::DataError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("languages.txt:" + std::to_string(line) + ": "), std::string::npos) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
    // What the format allows still loads: a short line and a carriage return.
    std::ofstream(table, std::ios::trunc | std::ios::binary) << shipped << "extra;Only English\r\n";
    // The row has only a key and one text. EN gets that text with its carriage return kept, since
    // a row ends at the newline alone, and FR gets no entry at all instead of an empty one.
    const auto content = content::GameContent::Load(dir_);
    EXPECT_EQ(content->languages->Find("EN")->at("extra"), "Only English\r");
    EXPECT_EQ(content->languages->Find("FR")->count("extra"), 0u);
    // A table that isn't there must stop the load with the same error type as a broken one.
    fs::remove(table);
    EXPECT_THROW(content::GameContent::Load(dir_), engine::data::DataError);
}

// The shipped tuning repeats the game's own values bit for bit: a number read as a double and narrowed
// must be the float the code would hold, or play drifts from what the values say.
TEST_F(DataFilesTest, ShippedTuningHoldsTheGameDefaults) {
    const content::RacerTunings t = content::LoadRacerTunings(dir_);
    const PlayerTunables p;
    // Shipped value first, default second. The failure message gives only the index, so the order
    // here tells which value drifted: 3 is iceSpeedFactor. A tunable added to the struct goes
    // unchecked until it has a row here.
    const std::pair<float, float> player[] = {{t.playerMoves.turnShare, p.turnShare},
                                              {t.playerMoves.runFastAfter, p.runFastAfter},
                                              {t.playerMoves.iceRunFastAfter, p.iceRunFastAfter},
                                              {t.playerMoves.iceSpeedFactor, p.iceSpeedFactor},
                                              {t.playerMoves.boosterFactor, p.boosterFactor},
                                              {t.playerMoves.boosterSeconds, p.boosterSeconds},
                                              {t.playerMoves.downTime, p.downTime}};
    for (std::size_t i = 0; i < std::size(player); ++i)
        EXPECT_EQ(FloatBits(player[i].first), FloatBits(player[i].second)) << "player value " << i;
    const ComputerTunables c;
    const std::pair<float, float> computer[] = {{t.computerMoves.startDelay, c.startDelay},
                                                {t.computerMoves.downTime, c.downTime},
                                                {t.computerMoves.getUpDelay, c.getUpDelay},
                                                {t.computerMoves.runFastAfter, c.runFastAfter},
                                                {t.computerMoves.iceFactor, c.iceFactor},
                                                {t.computerMoves.catchUpFactor, c.catchUpFactor},
                                                {t.computerMoves.firstLevelSpeed, c.firstLevelSpeed},
                                                {t.computerMoves.speedBase, c.speedBase},
                                                {t.computerMoves.speedPerLevel, c.speedPerLevel},
                                                {t.computerMoves.speedMax, c.speedMax},
                                                {t.computerMoves.hitSoundRange, c.hitSoundRange},
                                                {t.computerMoves.breakScale, c.breakScale}};
    for (std::size_t i = 0; i < std::size(computer); ++i)
        EXPECT_EQ(FloatBits(computer[i].first), FloatBits(computer[i].second)) << "computer value " << i;
}

// The shipped ride timings are the game's own values, bit for bit.
TEST_F(DataFilesTest, ShippedRidesHoldTheGameDefaults) {
    const RideTunables shipped = content::LoadCourseConfig(dir_).rides;
    const RideTunables defaults;
    auto bits = [](float f) { return FloatBits(f); };
    const RailCarTunables &r = shipped.railCar, &rd = defaults.railCar;
    // Vectors are compared one component at a time. By bits, even the sign of a zero counts, so
    // -0.0 for the x of dropVelocity would fail against a default of 0.0.
    const float car[][2] = {{r.jumpSeconds, rd.jumpSeconds},
                            {r.run1Speed, rd.run1Speed},
                            {r.run2Speed, rd.run2Speed},
                            {r.dropDelay, rd.dropDelay},
                            {r.looseCarSeconds, rd.looseCarSeconds},
                            {r.recoverSeconds, rd.recoverSeconds},
                            {r.bigSnowball, rd.bigSnowball},
                            {r.landingTurnSeconds, rd.landingTurnSeconds},
                            {r.dropVelocity.x, rd.dropVelocity.x},
                            {r.dropVelocity.y, rd.dropVelocity.y},
                            {r.dropVelocity.z, rd.dropVelocity.z}};
    for (std::size_t i = 0; i < std::size(car); ++i)
        EXPECT_EQ(bits(car[i][0]), bits(car[i][1])) << "rail car " << i;
    const IceSlideTunables &s = shipped.iceSlide, &sd = defaults.iceSlide;
    const float ice[][2] = {{s.climbSpeed, sd.climbSpeed},
                            {s.slideSpeed, sd.slideSpeed},
                            {s.secondClipDelay, sd.secondClipDelay}};
    for (std::size_t i = 0; i < std::size(ice); ++i)
        EXPECT_EQ(bits(ice[i][0]), bits(ice[i][1])) << "ice slide " << i;
    const ElevatorTunables &e = shipped.elevator, &ed = defaults.elevator;
    const float lift[][2] = {{e.walkInSeconds, ed.walkInSeconds},
                             {e.travelSeconds, ed.travelSeconds},
                             {e.walkOutSeconds, ed.walkOutSeconds},
                             {e.doorSeconds, ed.doorSeconds},
                             {e.doorDrop, ed.doorDrop}};
    for (std::size_t i = 0; i < std::size(lift); ++i)
        EXPECT_EQ(bits(lift[i][0]), bits(lift[i][1])) << "elevator " << i;
}

// The shipped shop numbers are the game's own values.
TEST_F(DataFilesTest, ShippedShopHoldsTheGameDefaults) {
    const ShopTunables shipped = content::LoadShopTunables(dir_);
    const ShopTunables defaults;
    // Price and draws are compared by value, the two times below by their bits.
    EXPECT_EQ(shipped.price, defaults.price);
    EXPECT_EQ(shipped.draws, defaults.draws);
    EXPECT_EQ(FloatBits(shipped.drawGap), FloatBits(defaults.drawGap));
    EXPECT_EQ(FloatBits(shipped.noThanksDelay), FloatBits(defaults.noThanksDelay));
}

TEST_F(DataFilesTest, MissingFileIsNamed) {
    fs::remove(dir_ / "course" / "bridges.json");
    try {
        content::GameContent::Load(dir_);
        FAIL();
    } catch (const engine::data::DataError& e) {
        // With no file there is no line to report, so the name alone is expected in the message.
        EXPECT_NE(std::string(e.what()).find("bridges.json"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace snowbridge
