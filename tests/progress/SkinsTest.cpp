/*
 * Checks how skin looks are read from progress/skins.json under an assets folder and turned into
 * the register that the game looks skins up in. The first tests use the game's own assets and
 * hand-made registers. The later ones write faulty files to a temporary folder and expect
 * LoadSkins to throw a DataError that gives the place of the fault.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "content/GameContent.h"
#include "content/Skins.h"
#include "engine/data/DataError.h"

namespace snowbridge::content {
namespace {

namespace fs = std::filesystem;

TEST(SkinsTest, TheGameHasEightSkinsOnceEach) {
    const std::vector<SkinLook> looks = LoadSkins(DefaultAssetsDir());
    ASSERT_EQ(looks.size(), 8u);
    EXPECT_EQ(looks.front().id, PlayerSkin::Skin_0);
    // Sets drop repeats, so eight looks giving eight different ids and names means that none
    // occurs twice.
    std::set<int> ids;
    std::set<std::string> names;
    for (const SkinLook& s : looks) {
        ids.insert(static_cast<int>(s.id));
        names.insert(s.name);
        EXPECT_NE(s.body, s.accent) << s.name << ": the accent must show against the coat";
    }
    EXPECT_EQ(ids, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(names.size(), 8u);
}

TEST(SkinsTest, RegistryKeepsFileOrderAndMakesEachModel) {
    const std::vector<SkinLook> looks = LoadSkins(DefaultAssetsDir());
    std::vector<std::string> asked;
    // The maker is called for each look and its template becomes that entry's model. Called
    // without a maker, as in the last check, MakeSkinRegister leaves the model empty.
    SkinRegisterPtr reg = MakeSkinRegister(looks, [&](const SkinLook& look) {
        asked.push_back(look.name);
        return engine::Template::Make("Model_" + look.name, [](engine::GameObject&) {});
    });
    ASSERT_EQ(reg->listSkin.size(), looks.size());
    for (std::size_t i = 0; i < looks.size(); ++i) {
        EXPECT_EQ(reg->listSkin[i].id, looks[i].id);
        ASSERT_TRUE(reg->listSkin[i].model);
        EXPECT_EQ(reg->listSkin[i].model->name(), "Model_" + looks[i].name);
    }
    EXPECT_EQ(asked.size(), looks.size());
    EXPECT_EQ(reg->Find(looks[3].id), &reg->listSkin[3]);
    EXPECT_FALSE(MakeSkinRegister(looks)->listSkin[0].model);
}

TEST(SkinsTest, FindTakesTheFirstEntryWithTheId) {
    SkinRegister reg;
    // Two entries share an id, and their icons tell which one Find returned. An id that is not
    // listed gives a null pointer.
    reg.listSkin = {{PlayerSkin::Skin_2, "a", nullptr}, {PlayerSkin::Skin_2, "b", nullptr}};
    ASSERT_TRUE(reg.Find(PlayerSkin::Skin_2));
    EXPECT_EQ(reg.Find(PlayerSkin::Skin_2)->icon, "a");
    EXPECT_EQ(reg.Find(PlayerSkin::Skin_5), nullptr);
}

// Gives each test a folder of its own, laid out like an assets folder and removed afterwards. The
// test's name is part of the path, so tests of this fixture do not share files.
class SkinsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("sb_skins_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_ / "progress");
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The stream is a temporary, so it is flushed and closed at the end of the statement, and
    // LoadSkins can read the file right away.
    void Write(const std::string& text) { std::ofstream(dir_ / "progress" / "skins.json") << text; }

    fs::path dir_;
};

// One valid skin entry, always two lines long: id to face on the first, height to hat and any
// extra text on the second. The line numbers expected below depend on this split.
std::string Skin(int id, const std::string& extra = "", const std::string& hat = "\"cap\"") {
    return "{\"id\": " + std::to_string(id) + ", \"name\": \"S" + std::to_string(id) +
           "\", \"body\": [1, 0, 0], \"accent\": [0, 0, 1], \"face\": [1, 0.8, 0.7],\n"
           " \"height\": 1, \"girth\": 1, \"headSize\": 1, \"hat\": " +
           hat + extra + "}";
}

TEST_F(SkinsFileTest, FaultsNameTheFileTheLineAndTheField) {
    struct Case {
        const char* what;
        std::string text;
        int line;
        const char* field;
        const char* message;
    };
    const Case cases[] = {
        {"skin twice", "{\"skins\": [\n" + Skin(0) + ",\n" + Skin(3) + ",\n" + Skin(3) + "]}", 6,
         "skins[2].id", "listed twice"},
        {"no skin 0", "{\"skins\": [\n" + Skin(1) + "]}", 1, "skins", "skin 0"},
        {"id past the last skin", "{\"skins\": [\n" + Skin(0) + ",\n" + Skin(8) + "]}", 4, "skins[1].id", ""},
        {"unknown field", "{\"skins\": [\n" + Skin(0, ", \"colour\": 1") + "]}", 3, "skins[0].colour", ""},
        {"unknown hat", "{\"skins\": [\n" + Skin(0, "", "\"tophat\"") + "]}", 3, "skins[0].hat", "beanie"},
        {"colour out of range",
         "{\"skins\": [\n" + Skin(0) + ",\n" + Skin(1).replace(Skin(1).find("[1, 0, 0]"), 9, "[1, 2, 0]") +
             "]}",
         4, "skins[1].body[1]", ""},
        {"missing field", "{\"skins\": [\n{\"id\": 0}]}", 2, "skins[0].name", ""},
        {"not JSON", "{\"skins\": [\n" + Skin(0) + ",]}", 3, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(c.text);
        try {
            LoadSkins(dir_);
            // Reached only if nothing was thrown. An exception of another type passes the catch
            // below and fails the test as well.
            ADD_FAILURE() << "loaded";
        } catch (const engine::data::DataError& e) {
            EXPECT_NE(e.file().find("skins.json"), std::string::npos) << e.what();
            EXPECT_EQ(e.line(), c.line) << e.what();
            EXPECT_EQ(e.field(), c.field) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(SkinsFileTest, AMissingFileIsAnErrorNamingIt) {
    try {
        // SetUp made the folder but nothing wrote the file, so opening it is what fails.
        LoadSkins(dir_);
        ADD_FAILURE() << "loaded";
    } catch (const engine::data::DataError& e) {
        EXPECT_NE(e.file().find("skins.json"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace snowbridge::content
