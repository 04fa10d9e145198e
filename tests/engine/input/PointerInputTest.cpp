/*
 * Pushes mouse and finger events into the engine and checks what the static Input calls report on
 * the frames that follow. Events gather until the next engine.Step(), which turns them into the
 * state of one primary pointer, read as mouse button 0 and the mouse position, and into a list of
 * touches. The parameterised tests run the same script for the mouse and for one finger. The
 * others cover how the primary role passes between pointers, the phase and movement of touches,
 * and events pushed in the middle of a frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/PointerInput.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing::EngineTest;

// What the primary pointer reported in one frame.
struct Seen {
    // The flags are independent: a press and release within one frame gives down and up without
    // held, since held tells the state at the end of the frame.
    bool down, held, up;
    Vec2 position;
    friend bool operator==(const Seen&, const Seen&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Seen& s) {
        return os << "{down " << s.down << ", held " << s.held << ", up " << s.up << ", (" << s.position.x
                  << ", " << s.position.y << ")}";
    }
};

class PointerInputTest : public EngineTest {
  protected:
    PointerInput& input() { return engine.input(); }
    // Steps first and reads afterwards, so events pushed before the call are the ones it reports.
    // Each call uses up a frame even when the result is dropped, and down or up flags last just
    // that one frame.
    Seen Frame() {
        engine.Step();
        const Vec3 p = Input::mousePosition();
        EXPECT_EQ(p.z, 0.f);
        return {
            Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0), {p.x, p.y}};
    }
};

// The mouse's left button and a single finger behave alike as the primary pointer.
class PrimaryPointerTest : public PointerInputTest, public ::testing::WithParamInterface<int> {
  protected:
    // The test parameter serves as the pointer id, which is all that tells the mouse from a finger
    // here.
    void Send(PointerEvent::Action a, Vec2 p) { input().Push({a, GetParam(), p}); }
};

TEST_P(PrimaryPointerTest, IsDownOnOneFrameHeldUntilItLiftsAndUpOnOneFrame) {
    using A = PointerEvent::Action;
    Send(A::Down, {10, 20});
    EXPECT_EQ(Frame(), (Seen{true, true, false, {10, 20}}));
    EXPECT_EQ(Frame(), (Seen{false, true, false, {10, 20}}));
    Send(A::Move, {15, 25});
    Send(A::Move, {30, 40});
    EXPECT_EQ(Frame(), (Seen{false, true, false, {30, 40}}));
    // An up event carries its own position. The pointer reports (31, 41) on the release frame and
    // keeps it afterwards.
    Send(A::Up, {31, 41});
    EXPECT_EQ(Frame(), (Seen{false, false, true, {31, 41}}));
    EXPECT_EQ(Frame(), (Seen{false, false, false, {31, 41}}));
}

TEST_P(PrimaryPointerTest, ADownAndAnUpInOneFrameCountAsBoth) {
    using A = PointerEvent::Action;
    Send(A::Down, {5, 5});
    Send(A::Move, {50, 5});
    Send(A::Up, {60, 5});
    // The press is not lost although the pointer is already up when the frame looks at it. The
    // position is that of the last event, not of the press.
    EXPECT_EQ(Frame(), (Seen{true, false, true, {60, 5}}));
    EXPECT_EQ(Frame(), (Seen{false, false, false, {60, 5}}));
    // And it can be pressed again at once.
    Send(A::Down, {7, 7});
    EXPECT_EQ(Frame(), (Seen{true, true, false, {7, 7}}));
}

TEST_P(PrimaryPointerTest, MovesAndUpsWithoutADownChangeNoButtonState) {
    using A = PointerEvent::Action;
    Send(A::Up, {1, 1});
    const Seen s = Frame();
    // The position is left unchecked, as this case is about the button flags.
    EXPECT_FALSE(s.down || s.held || s.up);
    Send(A::Down, {2, 2});
    Send(A::Down, {3, 3});  // A repeated down is a move, not a second press.
    EXPECT_EQ(Frame(), (Seen{true, true, false, {3, 3}}));
}

// Finger 3 rather than 0 shows that a lone finger becomes primary whatever its id.
INSTANTIATE_TEST_SUITE_P(Sources, PrimaryPointerTest, ::testing::Values(PointerEvent::kMouse, 3),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return p.param == PointerEvent::kMouse ? std::string("Mouse")
                                                                    : std::string("Finger");
                         });

TEST_F(PointerInputTest, TheFirstFingerDownIsPrimaryAndTheNextTakesOverAsAFreshPress) {
    input().TouchDown(0, {100, 100});
    EXPECT_EQ(Frame(), (Seen{true, true, false, {100, 100}}));
    input().TouchDown(1, {300, 300});
    input().TouchMove(1, {310, 300});
    EXPECT_EQ(Frame(), (Seen{false, true, false, {100, 100}})) << "the second finger is not the primary";
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

    input().TouchUp(0, {105, 100});
    // The lift takes a frame of its own. Finger 1 becomes primary one frame later with a fresh
    // down, at (310, 300) where it has moved to and not at (300, 300) where it landed. Without the
    // gap, up and down would fall together and look like a quick tap.
    EXPECT_EQ(Frame(), (Seen{false, false, true, {105, 100}}));
    EXPECT_EQ(Frame(), (Seen{true, true, false, {310, 300}}));
    input().TouchMove(1, {320, 300});
    EXPECT_EQ(Frame(), (Seen{false, true, false, {320, 300}}));
    input().TouchUp(1, {320, 300});
    EXPECT_EQ(Frame(), (Seen{false, false, true, {320, 300}}));
    EXPECT_EQ(Frame(), (Seen{false, false, false, {320, 300}}));
}

TEST_F(PointerInputTest, AFingerDownInTheFrameThePrimaryLiftsWaitsForTheNextFrame) {
    input().TouchDown(0, {1, 1});
    Frame();
    input().TouchUp(0, {1, 1});
    input().TouchDown(1, {9, 9});
    // Finger 1 landed in this same frame, yet its press is held back so that the release at (1, 1)
    // is reported alone.
    EXPECT_EQ(Frame(), (Seen{false, false, true, {1, 1}}));
    EXPECT_EQ(Frame(), (Seen{true, true, false, {9, 9}}));
}

TEST_F(PointerInputTest, FingersOutrankTheMouseButOnlyWhenTheyAreDownFirst) {
    input().TouchDown(0, {1, 1});
    input().MouseDown({50, 50});
    EXPECT_EQ(Frame(), (Seen{true, true, false, {1, 1}}));
    input().MouseMove({60, 60});
    // The mouse's move is not shown while the finger is primary, but it is remembered: the
    // takeover below happens at (60, 60).
    EXPECT_EQ(Frame().position, Vec2(1, 1));
    input().TouchUp(0, {2, 2});
    EXPECT_EQ(Frame(), (Seen{false, false, true, {2, 2}}));
    // The mouse is still held, so it takes over where it is.
    EXPECT_EQ(Frame(), (Seen{true, true, false, {60, 60}}));
    input().MouseUp({70, 70});
    EXPECT_EQ(Frame(), (Seen{false, false, true, {70, 70}}));
}

TEST_F(PointerInputTest, TheMousePositionFollowsAHoveringMouse) {
    input().MouseMove({12, 34});
    EXPECT_EQ(Frame(), (Seen{false, false, false, {12, 34}}));
}

TEST_F(PointerInputTest, TouchesReportTheirPhaseAndMovementEachFrame) {
    struct Step {
        std::vector<PointerEvent> events;
        std::vector<Touch> expected;
    };
    using A = PointerEvent::Action;
    using P = TouchPhase;
    // Each row is one frame: the events pushed, then the touches expected in order. Movement
    // counts from the previous frame's position, or from the landing point in the first frame, so
    // finger 4 going from (12, 10) by way of (13, 10) to (15, 12) gives (3, 2). A move to the same
    // place stays Stationary. An ended touch is listed for one frame and then dropped, and a
    // finger that lands and lifts within a frame is listed once, as Ended.
    const std::vector<Step> steps = {
        {{{A::Down, 4, {10, 10}}, {A::Move, 4, {12, 10}}}, {{4, {12, 10}, {2, 0}, P::Began}}},
        {{{A::Down, 7, {50, 50}}}, {{4, {12, 10}, {0, 0}, P::Stationary}, {7, {50, 50}, {0, 0}, P::Began}}},
        {{{A::Move, 4, {13, 10}}, {A::Move, 4, {15, 12}}, {A::Move, 7, {50, 50}}},
         {{4, {15, 12}, {3, 2}, P::Moved}, {7, {50, 50}, {0, 0}, P::Stationary}}},
        {{{A::Up, 4, {16, 12}}}, {{4, {16, 12}, {1, 0}, P::Ended}, {7, {50, 50}, {0, 0}, P::Stationary}}},
        // The same finger id down again while its old touch is listed as ended is a new touch.
        {{{A::Up, 7, {50, 50}}, {A::Down, 7, {60, 60}}},
         {{7, {50, 50}, {0, 0}, P::Ended}, {7, {60, 60}, {0, 0}, P::Began}}},
        {{{A::Down, 2, {0, 0}}, {A::Up, 2, {0, 0}}},
         {{7, {60, 60}, {0, 0}, P::Stationary}, {2, {0, 0}, {0, 0}, P::Ended}}},
        {{}, {{7, {60, 60}, {0, 0}, P::Stationary}}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        for (const auto& e : steps[i].events) input().Push(e);
        engine.Step();
        // Stops the test on a wrong count, because the loop below uses the touch index to read the
        // expected list.
        ASSERT_EQ(Input::touchCount(), static_cast<int>(steps[i].expected.size()));
        for (int t = 0; t < Input::touchCount(); ++t) {
            const Touch got = Input::GetTouch(t);
            const Touch& want = steps[i].expected[static_cast<std::size_t>(t)];
            EXPECT_EQ(got.fingerId, want.fingerId) << "touch " << t;
            EXPECT_EQ(got.position, want.position) << "touch " << t;
            EXPECT_EQ(got.deltaPosition, want.deltaPosition) << "touch " << t;
            EXPECT_EQ(got.phase, want.phase) << "touch " << t;
        }
    }
}

TEST_F(PointerInputTest, WithMultiTouchOffLaterFingersAreIgnoredUntilTheyLift) {
    Input::setMultiTouchEnabled(false);
    input().TouchDown(0, {1, 1});
    input().TouchDown(1, {2, 2});
    Frame();
    EXPECT_EQ(Input::touchCount(), 1);
    input().TouchUp(0, {1, 1});
    Frame();
    // Finger 1 is still down but was never seen, so it does not take over.
    EXPECT_EQ(Frame(), (Seen{false, false, false, {1, 1}}));
    EXPECT_EQ(Input::touchCount(), 0);
    // The ignored finger's remaining events make no touch either. Its lift ends the ignoring, so
    // the same id counts as new on its next press.
    input().TouchMove(1, {3, 3});
    input().TouchUp(1, {3, 3});
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    input().TouchDown(1, {4, 4});
    EXPECT_EQ(Frame(), (Seen{true, true, false, {4, 4}}));
}

// Presses the pointer from Update and notes, in LateUpdate, what the input said this frame.
struct PressesInUpdate : Component {
    std::vector<bool> downSeen;
    void Update() override {
        // Pushed while the first frame is already running. LateUpdate of that frame still sees no
        // press, the second frame sees it, and by the third it is merely held.
        if (Time::frameCount() == 1) Engine::Current().input().MouseDown({1, 1});
    }
    void LateUpdate() override { downSeen.push_back(Input::GetMouseButtonDown(0)); }
};

TEST_F(PointerInputTest, EventsPushedDuringAFrameCountForTheNextOne) {
    auto& c = scene().CreateGameObject("presser").AddComponent<PressesInUpdate>();
    engine.RunFrames(3);
    EXPECT_EQ(c.downSeen, (std::vector<bool>{false, true, false}));
}

TEST_F(PointerInputTest, OnlyButtonZeroIsEverPressedAndTouchIndicesAreChecked) {
    input().MouseDown({1, 1});
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(2));
    // A pressed mouse is not a touch, so the list is empty and even index 0 is out of range.
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
    EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);
}

}  // namespace
}  // namespace engine
