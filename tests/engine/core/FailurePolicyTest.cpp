/*
 * Checks that an exception thrown by a component or a UI handler is logged with the names of its
 * type, call and object, costs only that component, and leaves the rest of the engine running. The
 * parameterised suite makes Thrower fail in one chosen call, between two Counters that show the
 * frame went on. Separate tests cover quitting, UI events and an error that ends the process. In
 * the frame, quit and process tests the preferences store is the second witness: what was written
 * must also end up saved.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/FatalSave.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

// Throws from the one call it is told to, counts its per-frame calls and notes each in the store.
struct Thrower : Component {
    std::string in;
    int updates = 0;
    // Each callback passes its own name, and only the one equal to in throws.
    void Boom(const char* call) {
        if (in == call) throw std::runtime_error(std::string("boom in ") + call);
    }
    void Awake() override { Boom("Awake"); }
    void OnEnable() override { Boom("OnEnable"); }
    void Start() override { Boom("Start"); }
    void FixedUpdate() override { Boom("FixedUpdate"); }
    void Update() override {
        ++updates;
        Boom("Update");
        if (in == "DeadHandle") {
            // An empty handle logs an error of its own and then throws when it is read. The
            // exception leaves through Update, so this row expects Update as the logged call and
            // two errors.
            Ref<GameObject> gone;
            (void)gone->name();
        }
    }
    void LateUpdate() override { Boom("LateUpdate"); }
    void OnTriggerEnter(Collider&) override { Boom("OnTriggerEnter"); }
    void OnApplicationQuit() override { Boom("OnApplicationQuit"); }
};

// Counts the frames it sees, so a test can tell the frame went on past the thrower.
struct Counter : Component {
    int updates = 0;
    void Update() override {
        ++updates;
        PlayerPrefs::SetInt("frames", updates);
    }
};

struct Row {
    const char* call;
    const char* logged;  // The call named in the error.
    bool staysEnabled;
    int errors = 1;  // A dead handle logs its own error before it throws.
    // GoogleTest finds this by argument-dependent lookup and prints the call's name for a row.
    friend void PrintTo(const Row& r, std::ostream* os) { *os << r.call; }
};

class FailurePolicyTest : public ::testing::TestWithParam<Row> {
  protected:
    // GoogleTest builds a new fixture for each row, so no log entries or objects carry over from
    // one row to the next.
    Engine engine{testing::QuietConfig()};
    Scene& scene() { return engine.scenes().activeScene(); }
};

TEST_P(FailurePolicyTest, IsLoggedWithItsNamesTheComponentIsDisabledAndTheFrameGoesOn) {
    const Row& row = GetParam();
    Counter& before = scene().CreateGameObject("before").AddComponent<Counter>();
    GameObject& holder = scene().CreateGameObject("Holder");
    // Awake and OnEnable run as soon as a component joins an active object. Holding the object
    // inactive leaves time to set t.in, so that those two calls can throw as well.
    holder.SetActive(false);
    Thrower& t = holder.AddComponent<Thrower>();
    t.in = row.call;
    if (std::string(row.call) == "OnTriggerEnter") {
        // The trigger row needs an overlap: a sphere of radius 0.5 and a box of size 1, both
        // centred on objects left at their default position. The kinematic body keeps the holder
        // from falling away.
        holder.AddComponent<SphereCollider>(Vec3(0.f), 0.5f).isTrigger = true;
        holder.AddComponent<Rigidbody>().isKinematic = true;
        scene().CreateGameObject("wall").AddComponent<BoxCollider>(Vec3(0.f), Vec3(1.f));
    }
    holder.SetActive(true);
    Counter& after = scene().CreateGameObject("after").AddComponent<Counter>();
    // One frame would not do: at 1/60 s the first holds no fixed step, so FixedUpdate and
    // OnTriggerEnter are first reached in the second.
    engine.RunFrames(3);

    EXPECT_TRUE(engine.log().HasError(std::string("Thrower.") + row.logged + " on 'Holder' threw"))
        << (engine.log().entries().empty() ? "" : engine.log().entries().back().text);
    EXPECT_EQ(engine.log().ErrorCount(), row.errors) << "one fault, one entry";
    EXPECT_EQ(t.enabled(), row.staysEnabled);
    // Rows that fail in Awake, OnEnable or Start never reach Update and count 0. The FixedUpdate
    // row counts 1, because its first frame updates before any fixed step has run.
    EXPECT_LE(t.updates, 1) << "a disabled component gets no more frames";
    EXPECT_EQ(before.updates, 3);
    EXPECT_EQ(after.updates, 3);
    // Both counters write the same key, and each writes 3 in the last frame.
    EXPECT_EQ(PlayerPrefs::GetInt("frames"), 3);
    EXPECT_FALSE(engine.prefs().dirty());
}

// The last argument names each test after its call, so the calls must be unique and hold only
// characters that GoogleTest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(
    Calls, FailurePolicyTest,
    ::testing::Values(Row{"Awake", "Awake", false}, Row{"OnEnable", "OnEnable", false},
                      Row{"Start", "Start", false}, Row{"FixedUpdate", "FixedUpdate", false},
                      Row{"Update", "Update", false}, Row{"DeadHandle", "Update", false, 2},
                      Row{"LateUpdate", "LateUpdate", false}, Row{"OnTriggerEnter", "OnTriggerEnter", false}),
    [](const ::testing::TestParamInfo<Row>& p) { return std::string(p.param.call); });

TEST(FailurePolicyQuitTest, AThrowingQuitHandlerStillLetsTheStoreSaveAndTheOthersHearIt) {
    Engine engine{testing::QuietConfig()};
    Thrower& t = engine.scenes().activeScene().CreateGameObject("Holder").AddComponent<Thrower>();
    t.in = "OnApplicationQuit";
    struct Listener : Component {
        void OnApplicationQuit() override { PlayerPrefs::SetInt("heard", 1); }
    };
    engine.scenes().activeScene().CreateGameObject("after").AddComponent<Listener>();
    PlayerPrefs::SetInt("Level", 4);
    engine.Quit();
    EXPECT_TRUE(engine.log().HasError("Thrower.OnApplicationQuit on 'Holder' threw"));
    EXPECT_EQ(PlayerPrefs::GetInt("heard"), 1);
    // The listener wrote its key during the quit itself, so a store with nothing unsaved shows
    // that the save came after the handlers.
    EXPECT_FALSE(engine.prefs().dirty());
}

TEST(FailurePolicyUiTest, AThrowingHandlerDisablesItsControlAndTheOthersStillRun) {
    Engine engine{testing::QuietConfig()};
    Scene& scene = engine.scenes().activeScene();
    Button& button = scene.CreateGameObject("BtnStart").AddComponent<Button>();
    int laterHandlers = 0;
    button.onClick.AddListener([] { throw std::runtime_error("start failed"); });
    InputField& field = scene.CreateGameObject("TxtName").AddComponent<InputField>();
    field.onValueChanged.AddListener([](const std::string&) { throw std::out_of_range("bad name"); });
    Button& other = scene.CreateGameObject("BtnShop").AddComponent<Button>();
    other.onClick.AddListener([&] { ++laterHandlers; });

    button.Click();
    // Setting the text raises onValueChanged within the call, so the handler has thrown and been
    // dealt with by the next line.
    field.setText("Ann");
    other.Click();
    EXPECT_TRUE(engine.log().HasError("engine::Button.OnClick on 'BtnStart' threw: start failed"));
    EXPECT_TRUE(engine.log().HasError("engine::InputField.onValueChanged on 'TxtName' threw: bad name"));
    EXPECT_FALSE(button.enabled());
    EXPECT_FALSE(field.enabled());
    EXPECT_EQ(laterHandlers, 1);
    button.Click();  // Disabled: not interactable, so nothing runs and nothing more is logged.
    EXPECT_EQ(engine.log().ErrorCount(), 2);
}

// Death tests need a process of their own (not under node).
#if GTEST_HAS_DEATH_TEST
TEST(FatalSaveDeathTest, AnUnhandledErrorSavesTheStoreBeforeTheProcessEnds) {
    // The process id keeps test runs going on side by side from sharing a file.
    const std::string path = ::testing::TempDir() + "sb_fatal_" + std::to_string(::getpid()) + ".json";
    std::remove(path.c_str());
    // The block runs in a child process, and the text is a regular expression matched against its
    // error output. An exception that leaves a thread's function calls std::terminate, which does
    // not unwind the main thread, so the Engine's destructor cannot be what saves the file.
    EXPECT_DEATH(
        {
            FatalSave::Install();
            EngineConfig cfg;
            cfg.echoLog = false;
            cfg.prefsPath = path;
            Engine engine(std::move(cfg));
            PlayerPrefs::SetInt("Level", 12);
            std::thread([] { throw std::runtime_error("lost"); }).join();
        },
        "fatal: lost \\(the preferences were saved\\)");
    // The child's memory is gone, so the file is the only way to see what it stored.
    std::ifstream in(path);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("\"Level\": 12"), std::string::npos) << text;
    std::remove(path.c_str());
}
#endif

}  // namespace
}  // namespace engine
