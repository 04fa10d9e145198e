/*
 * Lets snowballs and racers overlap and checks who is knocked over. Each test sets the stages,
 * gives out snow, places one racer against the other and then runs a few frames so that physics
 * can report the contact. The player's result is read from its _stage, a computer racer's from the
 * list of hits it recorded. The outcome depends on the two scales and, between computer racers, on
 * whether one is on an earlier stage than the player.
 */
#include <gtest/gtest.h>

#include "racers/RacerFixture.h"

namespace snowbridge::testing {
namespace {

using engine::Vec3;

class ContactTest : public RacerWorld {
  protected:
    ContactTest() {
        Island("Start", 0.f, 40.f);
        Island("Second", 50.f, 40.f);
        engine.Step();
    }

    DummyRacer& Bot(int id, int stage, float x) {
        DummyRacer& bot = MakeRacer<DummyRacer>("Bot" + std::to_string(id), {x, 0.f, 5.f});
        bot.idCharacter = id;
        // The stage is only a number here: a bot given stage 1 still stands at z 5 on the first
        // island, within reach of the others.
        bot.curStage = stage;
        return bot;
    }
    // Places `b` beside `a` so that their snowballs (of these scales) overlap by a little.
    static void SideBySide(CharacterBase& a, float sa, CharacterBase& b, float sb) {
        GiveSnow(a, sa);
        GiveSnow(b, sb);
        const Vec3 p = a.transform().position();
        // A scale counts as a diameter, so half the sum is the distance at which the balls just
        // touch, and 0.3 less makes them overlap. Scales 3 and 5 put the racers 3.7 apart. Only
        // `b` moves, so its starting x does not matter.
        b.transform().setPosition({p.x + 0.5f * (sa + sb) - 0.3f, p.y, p.z});
    }
    // Two frames hold at least one physics step.
    void Touch() { engine.RunFrames(3); }

    PlayerController& player = MakeRacer<PlayerController>("Player", {0.f, 0.f, 5.f});
};

struct Meeting {
    float playerScale, botScale;
    bool playerHit, botHit;
};

class PlayerMeetsBotTest : public ContactTest, public ::testing::WithParamInterface<Meeting> {};

TEST_P(PlayerMeetsBotTest, TheSmallerSnowballsOwnerIsKnockedOverAndEqualOnesBoth) {
    const Meeting m = GetParam();
    DummyRacer& bot = Bot(1, 0, 10.f);
    SideBySide(player, m.playerScale, bot, m.botScale);
    Touch();
    EXPECT_EQ(player._stage == CharacterStage::Die, m.playerHit);
    EXPECT_EQ(!bot.hits.empty(), m.botHit);
    // The number of hits is left open, since either ball may report the contact. With no hits, as
    // for scales 3 and 5, the loop checks nothing.
    for (const auto& hit : bot.hits) {
        EXPECT_TRUE(hit.isSound) << "the player took part";
        // The player's ball decides with the player as the source, the bot's own ball with the player's ball.
        EXPECT_TRUE(hit.source.get() == &player.gameObject() || hit.source.get() == player.objSnow.get());
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, PlayerMeetsBotTest,
                         ::testing::Values(Meeting{3.f, 5.f, true, false}, Meeting{5.f, 3.f, false, true},
                                           Meeting{4.f, 4.f, true, true}));

TEST_F(ContactTest, EqualSnowballsOfTwoComputerRacersHitBothWithoutSound) {
    DummyRacer& a = Bot(1, 0, 10.f);
    DummyRacer& b = Bot(2, 0, 20.f);
    SideBySide(a, 3.f, b, 3.f);
    Touch();
    ASSERT_EQ(a.hits.size(), 1u);
    ASSERT_EQ(b.hits.size(), 1u);
    EXPECT_FALSE(a.hits[0].isSound);
    EXPECT_FALSE(b.hits[0].isSound);
    EXPECT_EQ(a.hits[0].source.get(), &b.gameObject());
    EXPECT_EQ(b.hits[0].source.get(), &a.gameObject());
}

TEST_F(ContactTest, ABallBehindThePlayerIgnoresOtherComputerRacersButTheirBallsStillDecide) {
    player.curStage = 1;
    DummyRacer& behind = Bot(1, 0, 10.f);
    DummyRacer& ahead = Bot(2, 1, 20.f);
    // Equal balls would normally knock both over, so a single hit here can only come from the
    // difference in stage.
    SideBySide(behind, 3.f, ahead, 3.f);
    Touch();
    EXPECT_EQ(behind.hits.size(), 1u) << "the racer ahead's ball still knocks it over";
    EXPECT_TRUE(ahead.hits.empty()) << "the ball behind does not hit back";
}

TEST_F(ContactTest, ABallBehindThePlayerStillMeetsThePlayerByTheUsualRule) {
    player.curStage = 1;
    DummyRacer& behind = Bot(1, 0, 10.f);
    SideBySide(player, 5.f, behind, 3.f);
    Touch();
    EXPECT_EQ(behind.hits.size(), 1u);
    EXPECT_NE(player._stage, CharacterStage::Die);
}

TEST_F(ContactTest, ARacerWithoutSnowballRunningIntoABallIsKnockedOver) {
    DummyRacer& bot = Bot(1, 0, 10.f);
    // Scale 2 reaches 1 unit from the centre, so a body 0.6 away is well inside the ball. The bot
    // is given no snow, so there are no two sizes to compare.
    GiveSnow(player, 2.f);
    // The bot's body stands inside the player's ball.
    bot.transform().setPosition(player.objSnow->transform().position() + Vec3(0.6f, 0.f, 0.f));
    Touch();
    ASSERT_EQ(bot.hits.size(), 1u);
    EXPECT_EQ(bot.hits[0].source.get(), &player.gameObject());
    EXPECT_NE(player._stage, CharacterStage::Die) << "its own body in its own ball is no contact";
}

TEST_F(ContactTest, APlayerTaggedColliderWithoutARacerIsIgnored) {
    GiveSnow(player, 3.f);
    // It has the tag but no racer component, and sits at the ball's centre so that the overlap is
    // certain.
    engine::GameObject& dummy = Volume("Player", player.objSnow->transform().position(), Vec3(1.f));
    KinematicBody(dummy);
    Touch();
    EXPECT_NE(player._stage, CharacterStage::Die);
}

}  // namespace
}  // namespace snowbridge::testing
