// The popup stack, its overlay, the queue and the timing of show and hide, on a manager of three kinds.
#include "ui/PopupFixture.h"

namespace snowbridge::testing {
namespace {

TEST_F(PopupTest, ManagerComesFromTheResourceFolderOnceAndOutlivesTheScene) {
    // Registering the template makes no manager; the first Instance() below does.
    EXPECT_TRUE(engine::FindObjectsOfType<PopupManager>().empty());
    PopupManager* first = PopupManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "[PopupManager]");
    // The manager takes its default from its canvas, which the fixture set to 200.
    EXPECT_EQ(first->defaultSortingOrder, 200);
    EXPECT_EQ(PopupManager::Instance(), first);
    EXPECT_EQ(PopupManager::Preload(), first);
    // Living in the kept scene is what carries the manager over a scene change.
    EXPECT_EQ(&first->gameObject().scene(), &engine.scenes().keptScene());
}

TEST_F(PopupTest, WithoutItsTemplateThereIsNoManagerAndNoPopup) {
    // Has to come before any call of Instance() or manager(), since a manager already made would
    // still be there.
    engine::Resources::Unregister(PopupManager::kResourceName);
    EXPECT_EQ(PopupManager::Instance(), nullptr);
    EXPECT_EQ(PopupManager::CreateNewInstance<PlainPopup>(), nullptr);
}

TEST_F(PopupTest, AKindWithoutTemplateMakesNothingAndSaysSo) {
    // Relies on the fixture listing the plain template first.
    manager().prefabs.erase(manager().prefabs.begin());  // No plain popup any more.
    // Drops whatever was logged while the manager was made, so the count of one below covers just
    // the failed creation.
    engine.log().Clear();
    EXPECT_EQ(PopupManager::CreateNewInstance<PlainPopup>(), nullptr);
    EXPECT_TRUE(engine::FindObjectsOfType<PlainPopup>().empty());
    ASSERT_EQ(engine.log().entries().size(), 1u);
    EXPECT_EQ(engine.log().entries()[0].level, engine::Log::Level::Error);
}

// With both open, the container's children from back to front are a at 0, the overlay at 1 and b
// at 2, so the overlay dims a but not b.
TEST_F(PopupTest, ShownWithOverlayAPopupStacksAboveTheOpenOneWithTheOverlayBetween) {
    auto& a = Make<PlainPopup>();
    a.Open();
    auto& b = Make<PlainPopup>();
    b.Open(true);
    EXPECT_EQ(Stack(), (std::vector<BasePopup*>{&a, &b}));
    EXPECT_TRUE(a.IsShowed());
    EXPECT_TRUE(b.IsShowed());
    EXPECT_EQ(Position(a), 0);
    EXPECT_EQ(overlay().transform().GetSiblingIndex(), 1);
    EXPECT_EQ(Position(b), 2);
    EXPECT_TRUE(overlay().activeSelf());
    EXPECT_TRUE(manager().hasPopupShowing);
    EXPECT_TRUE(flag());
}

TEST_F(PopupTest, WithoutOverlayAPopupHidesBothOpenOnesAndWaitsTwiceItsOwnHideClipInRealTime) {
    auto& a = Make<FadePopup>();
    a.Open();
    auto& b = Make<FadePopup>();
    b.Open();
    // Longer than the 0.2 s show clips, so both popups are fully open before they are told to
    // leave.
    RunReal(0.5f);
    // These turn null once the popups are destroyed, whereas the plain references a and b would
    // dangle.
    engine::Ref<BasePopup> refA(a), refB(b);

    std::vector<std::string> events;
    manager().EvtPopupClose.Add(
        [&](BasePopup& p) { events.push_back(&p == refA.get() ? "close a" : "close b"); });
    manager().EvtPopupOpen.Add([&](BasePopup&) {
        // Times are noted in whole hundredths of a second, so that tiny floating-point differences
        // do not matter in the comparison at the end.
        events.push_back("open c at " +
                         std::to_string(static_cast<int>(std::lround(engine::Time::unscaledTime() * 100))));
    });
    // With game time frozen, any wait measured in scaled time would go on for ever; the later
    // checks pass only if real time is used.
    engine::Time::setTimeScale(0.f);
    const double start = engine::Time::unscaledTime();
    auto& c = Make<SlidePopup>();
    c.Open(false);
    // Both close events come inside the call to Open, the top popup first. The two also leave the
    // stack at once, unlike after a plain Hide, where a popup stays on it until its clip ends.
    EXPECT_EQ(events, (std::vector<std::string>{"close b", "close a"}));
    EXPECT_EQ(Stack(), (std::vector<BasePopup*>{&c}));
    EXPECT_TRUE(c.IsShowed());

    // Their own hide clips (0.1 s) end first; the new one waits 2 x 0.25 s of its own clip.
    RunReal(0.2f);
    EXPECT_FALSE(refA.get());
    EXPECT_FALSE(refB.get());
    // c already counts as shown although its show clip has not begun: 0.2 s have passed of the 0.5
    // s wait.
    EXPECT_FALSE(c.animator->IsInState("Show"));
    // Makes 0.55 s in all, just past the 0.5 s wait and still well inside the 0.3 s show clip.
    RunReal(0.35f);
    EXPECT_TRUE(c.animator->IsInState("Show"));
    ASSERT_EQ(events.size(), 3u);
    // The open event belongs to the start of the show clip, not to the call of Show: it comes 0.5
    // s after start, when the wait is over.
    EXPECT_EQ(events[2], "open c at " + std::to_string(static_cast<int>(std::lround((start + 0.5) * 100))));
}

TEST_F(PopupTest, ShowCompletedRunsAfterTheShowClipAndTheHideCallbackAfterTheDestroy) {
    std::vector<std::string> calls;
    auto& a = Make<SlidePopup>();
    engine::Ref<BasePopup> ref(a);
    engine::Time::setTimeScale(0.f);
    // The third argument runs when the hide is finished. It notes whether the popup still exists,
    // which fixes the order of destroy and callback.
    a.Show([&] { calls.push_back("shown"); }, true,
           [&] { calls.push_back(ref.get() ? "hidden, alive" : "hidden"); });
    // 0.25 s is short of the 0.3 s show clip; the next 0.1 s carries it past the end.
    RunReal(0.25f);
    EXPECT_TRUE(calls.empty());
    RunReal(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"shown"}));

    a.Hide();
    // A popup stops counting as shown when its hide begins, while the stack entry, the overlay and
    // the flag wait for the hide clip to finish.
    EXPECT_FALSE(a.IsShowed());
    EXPECT_EQ(Stack(), (std::vector<BasePopup*>{&a}));  // Still on the stack while its hide clip plays.
    EXPECT_TRUE(a.animator->IsInState("Hide"));
    // Longer than the 0.25 s hide clip, so the popup is destroyed and the callback has run.
    RunReal(0.3f);
    EXPECT_EQ(calls, (std::vector<std::string>{"shown", "hidden"}));
    EXPECT_TRUE(Stack().empty());
    EXPECT_FALSE(overlay().activeSelf());
    EXPECT_FALSE(flag());
}

TEST_F(PopupTest, ReshowingALowerPopupBringsItToTheTopAndRenumbersUpward) {
    auto& a = Make<PlainPopup>();
    a.Open();
    auto& b = Make<PlainPopup>();
    b.Open();
    auto& c = Make<PlainPopup>();
    c.Open();
    // Taken from b because b becomes the bottom of the stack once a has moved up. The numbering
    // then runs from b's order: b keeps it, c is one above and a two above.
    const int lowest = b.SortOrder();
    std::vector<int> opened;
    // Added after the three first openings, so it would record nothing but an event raised by the
    // reshow.
    manager().EvtPopupOpen.Add([&](BasePopup&) { opened.push_back(1); });

    a.Open();
    EXPECT_EQ(Stack(), (std::vector<BasePopup*>{&b, &c, &a}));
    EXPECT_EQ(b.SortOrder(), lowest);
    EXPECT_EQ(c.SortOrder(), lowest + 1);
    EXPECT_EQ(a.SortOrder(), lowest + 2);
    // Drawn in that order, the overlay just under the top one.
    EXPECT_LT(Position(b), Position(c));
    EXPECT_LT(Position(c), Position(a));
    EXPECT_EQ(overlay().transform().GetSiblingIndex(), Position(a) - 1);
    EXPECT_TRUE(opened.empty());  // A reshow is not another opening.
}

// Both ways of reshowing a popup that is already on top are tried: as the sole entry, and above
// another one. Neither the stack nor any sort order may change.
TEST_F(PopupTest, ReshowingTheTopOrALonePopupReordersNothing) {
    auto& a = Make<PlainPopup>();
    a.Open();
    const int order = a.SortOrder();
    a.Open();
    EXPECT_EQ(Stack(), (std::vector<BasePopup*>{&a}));
    EXPECT_EQ(a.SortOrder(), order);

    auto& b = Make<PlainPopup>();
    b.Open();
    const int orderB = b.SortOrder();
    b.Open();
    EXPECT_EQ(Stack(), (std::vector<BasePopup*>{&a, &b}));
    EXPECT_EQ(a.SortOrder(), order);
    EXPECT_EQ(b.SortOrder(), orderB);
}

TEST_F(PopupTest, APopupWithoutAnimatorHidesAtOnceAndTheOverlayMovesUnderTheNextOrGoes) {
    auto& a = Make<PlainPopup>();
    a.Open();
    auto& b = Make<PlainPopup>();
    b.Open();
    // Both popups are destroyed inside their Hide call, so afterwards they may be looked at only
    // through these.
    engine::Ref<BasePopup> refA(a), refB(b);
    std::vector<std::string> calls;
    manager().EvtPopupClose.Add([&](BasePopup&) { calls.push_back("close event"); });

    b.Hide([&] { calls.push_back(refB.get() ? "callback, alive" : "callback, destroyed"); });
    // Without a hide clip the whole sequence runs inside Hide: the close event first, then the
    // destroy, then the callback.
    EXPECT_EQ(calls, (std::vector<std::string>{"close event", "callback, destroyed"}));
    EXPECT_EQ(Stack(), (std::vector<BasePopup*>{&a}));
    EXPECT_TRUE(overlay().activeSelf());
    // With b gone the overlay has moved down to sit right behind a, and it stays visible because a
    // popup is still open.
    EXPECT_EQ(overlay().transform().GetSiblingIndex(), 0);
    EXPECT_EQ(Position(a), 1);
    EXPECT_TRUE(flag());

    a.Hide();
    EXPECT_FALSE(refA.get());
    EXPECT_TRUE(Stack().empty());
    EXPECT_FALSE(overlay().activeSelf());
    EXPECT_FALSE(manager().hasPopupShowing);
    EXPECT_FALSE(flag());
}

// The entry is removed by which popup it is, not by taking whatever is on top: hiding a leaves b
// in place and shown.
TEST_F(PopupTest, HidingALowerPopupTakesOnlyItsOwnEntryOffTheStack) {
    auto& a = Make<PlainPopup>();
    a.Open();
    auto& b = Make<PlainPopup>();
    b.Open();
    a.Hide();
    EXPECT_EQ(Stack(), (std::vector<BasePopup*>{&b}));
    EXPECT_TRUE(b.IsShowed());
}

TEST_F(PopupTest, HidingTwiceOrBeforeShowingDoesNothing) {
    auto& a = Make<FadePopup>();
    int closes = 0;
    manager().EvtPopupClose.Add([&](BasePopup&) { ++closes; });
    // Made but not yet shown, the popup has nothing to close, so no event may come.
    a.Hide();
    EXPECT_EQ(closes, 0);
    a.Open();
    a.Hide();
    // The hide clip is still playing here, so the popup still exists, but it no longer counts as
    // shown and the second call is ignored.
    a.Hide();
    EXPECT_EQ(closes, 1);
}

// Queue takes a callback that runs when the popup's turn comes, not when it is queued. The order
// of calls therefore shows when each popup was brought up.
TEST_F(PopupTest, AQueuedPopupWaitsInactiveUntilTheShowingOneStartsToHide) {
    std::vector<std::string> calls;
    auto& first = Make<PlainPopup>();
    first.Queue([&] { calls.push_back("init first"); });
    EXPECT_TRUE(first.IsShowed());  // Nothing was showing: shown at once.

    auto& a = Make<FadePopup>();
    a.Open();
    // a is already open when first goes, so something is showing all the while next and last are
    // put in the queue.
    first.Hide();
    auto& next = Make<PlainPopup>();
    next.Queue([&] { calls.push_back("init next"); });
    auto& last = Make<SlidePopup>();
    last.Queue([&] { calls.push_back("init last"); });
    EXPECT_FALSE(next.gameObject().activeSelf());
    EXPECT_FALSE(last.gameObject().activeSelf());
    EXPECT_EQ(calls, (std::vector<std::string>{"init first"}));

    a.Hide();  // Still animating out, yet the first waiting popup comes up.
    EXPECT_TRUE(next.gameObject().activeSelf());
    EXPECT_TRUE(next.IsShowed());
    // A popup brought up from the queue is shown with the overlay, though nobody asked for it
    // here.
    EXPECT_TRUE(next.overlay);
    EXPECT_FALSE(last.gameObject().activeSelf());
    EXPECT_EQ(calls, (std::vector<std::string>{"init first", "init next"}));

    // next has no clip and is gone at once, which brings up last in the same call and empties the
    // queue.
    next.Hide();
    EXPECT_TRUE(last.IsShowed());
    EXPECT_EQ(calls, (std::vector<std::string>{"init first", "init next", "init last"}));
    EXPECT_TRUE(manager().popupQueue.empty());
}

TEST_F(PopupTest, SortOrderMinusOneChangesNothing) {
    auto& a = Make<PlainPopup>();
    a.Open();
    auto& b = Make<PlainPopup>();
    b.Open();
    const int position = Position(a), order = a.SortOrder();
    // -1 means "leave as it is": neither the order nor the place among the siblings moves.
    a.ChangeSortOrder(-1);
    EXPECT_EQ(Position(a), position);
    EXPECT_EQ(a.SortOrder(), order);
    a.ChangeSortOrder(5);
    EXPECT_EQ(a.SortOrder(), 5);
    // The container has three children, a, b and the overlay, so its last index is 2. The sort
    // order keeps the 5 it was given, while the sibling index stops at the end.
    EXPECT_EQ(Position(a), 2);  // Past the end: the last child.
}

TEST_F(PopupTest, SequenceHideOnAnEmptyStackHidesTheOverlayAndAnswersFalse) {
    // Sets by hand the state of an open popup with an empty stack, so the checks below show that
    // the call itself clears it.
    overlay().SetActive(true);
    manager().hasPopupShowing = true;
    EXPECT_FALSE(manager().SequenceHidePopup());
    EXPECT_FALSE(overlay().activeSelf());
    EXPECT_FALSE(manager().hasPopupShowing);
}

TEST_F(PopupTest, SequenceHideHidesTheTopAndAnswersWhetherAnyIsStillOnTheStack) {
    auto& a = Make<PlainPopup>();
    a.Open();
    auto& b = Make<FadePopup>();
    b.Open();
    // The answer is about the stack, not about what is shown: b still counts while its clip plays,
    // and a is below it.
    EXPECT_TRUE(manager().SequenceHidePopup());  // b hides but plays its clip on the stack.
    EXPECT_FALSE(b.IsShowed());
    EXPECT_TRUE(a.IsShowed());
    // Outlasts b's 0.1 s hide clip, leaving a as the one entry on the stack.
    RunReal(0.2f);
    EXPECT_TRUE(manager().SequenceHidePopup() == false);  // a had no clip: gone at once.
}

TEST_F(PopupTest, CloseAllHidesEveryOpenPopupTopFirstAndTheOverlay) {
    auto& a = Make<PlainPopup>();
    a.Open();
    auto& b = Make<FadePopup>();
    b.Open();
    engine::Ref<BasePopup> refA(a), refB(b);
    std::vector<std::string> order;
    manager().EvtPopupClose.Add([&](BasePopup& p) { order.push_back(&p == refA.get() ? "a" : "b"); });
    manager().CloseAllPopup();
    // The close events all come within the one call, even though b still has its hide clip to
    // play.
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a"}));
    EXPECT_FALSE(overlay().activeSelf());
    // b needs its 0.1 s hide clip before it is destroyed.
    RunReal(0.2f);
    EXPECT_FALSE(refB.get());
    EXPECT_FALSE(flag());
}

TEST_F(PopupTest, WithoutTheDefaultOverlayPopupsShowOverNothing) {
    // Set before Open, since showing the popup is what would turn the overlay on.
    manager().usingDefaultTransparent = false;
    auto& a = Make<PlainPopup>();
    a.Open();
    EXPECT_FALSE(overlay().activeSelf());
    // The flag follows the open popup and does not depend on the overlay.
    EXPECT_TRUE(flag());
}

TEST_F(PopupTest, ASingletonPopupIsMadeOnceWhileItLives) {
    LonePopup* first = LonePopup::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(LonePopup::Instance(), first);
    first->Show({}, true, {});
    // No animator, so the popup is destroyed within this call and first must not be used again.
    first->Hide();
    LonePopup* second = LonePopup::Instance();
    ASSERT_NE(second, nullptr);
    // Counts the objects instead of comparing addresses, because a new popup could be given the
    // memory of the old one.
    EXPECT_EQ(engine::FindObjectsOfType<LonePopup>().size(), 1u);
}

// A base class of the popup's type matches as well; a sibling kind does not, although both derive
// from TestPopup.
TEST_F(PopupTest, IsOfTypeTellsAKindFromAnother) {
    auto& a = Make<FadePopup>();
    EXPECT_TRUE((PopupManager::IsOfType<FadePopup>(&a)));
    EXPECT_TRUE((PopupManager::IsOfType<BasePopup>(&a)));
    EXPECT_FALSE((PopupManager::IsOfType<SlidePopup>(&a)));
}

}  // namespace
}  // namespace snowbridge::testing
