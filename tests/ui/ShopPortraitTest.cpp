/*
 * Checks the shop's skin portraits: the pictures are read texel by texel, their tints are compared
 * with ownership, and the show on a newly granted skin is followed from its start until it
 * settles. Each test loads level 0, sets the owned skins and only then opens the shop from the
 * home panel. The roulette tests leave a single skin unowned, so the draw has a known result, and
 * they start it with AdsDone(true) instead of paying coins.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/Portraits.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/ui/SpriteLibrary.h"
#include "ui/ItemShop.h"
#include "ui/LandingFx.h"
#include "ui/PanelShop.h"
#include "ui/ShopFixture.h"

namespace snowbridge::testing {
namespace {

class ShopPortraitTest : public ShopFixture {
  protected:
    static PanelShop& Shop() { return *Canvas().panelShop; }
    // The list is indexed by the skin's enum value, so slot order must match enum order; at()
    // throws on a missing slot instead of reading past the end.
    static ItemShop& Slot(PlayerSkin skin) { return *Shop().listItem.at(static_cast<std::size_t>(skin)); }
};

// The share of a portrait's texels the figure covers.
float Coverage(const engine::SpriteImage& image) {
    int covered = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) covered += image.alphaAt(x, y) > 128 ? 1 : 0;
    // The casts come before the division, since whole numbers would round any partly covered
    // picture down to 0.
    return static_cast<float>(covered) / static_cast<float>(image.width * image.height);
}

TEST_F(ShopPortraitTest, EverySlotShowsItsOwnSkinsFigureLitWhenOwnedAndASilhouetteWhenLocked) {
    StartLevel(0);
    Own({PlayerSkin::Skin_0, PlayerSkin::Skin_3});
    Home().BtnShop();
    std::set<std::string> pictures;
    // Sprite names can differ while the pixels are the same, so the texels are collected as well
    // as the names.
    std::set<std::vector<std::uint8_t>> distinct;
    for (int i = 0; i < kPlayerSkinCount; ++i) {
        const auto skin = static_cast<PlayerSkin>(i);
        SCOPED_TRACE(i);
        const engine::Image& icon = *Slot(skin).imgIcon;
        const engine::SpriteImagePtr picture = engine::SpriteLibrary::Find(icon.sprite);
        // The assert ends the test here, before the lines below would read through a null picture.
        ASSERT_TRUE(picture) << icon.sprite << " is not a made picture";
        pictures.insert(icon.sprite);
        distinct.insert(picture->rgba);
        // A figure on clear: the corners show the frame, the middle the character.
        EXPECT_EQ(picture->alphaAt(0, 0), 0);
        EXPECT_EQ(picture->alphaAt(picture->width - 1, picture->height - 1), 0);
        EXPECT_EQ(picture->alphaAt(picture->width / 2, picture->height / 2), 255);
        const float coverage = Coverage(*picture);
        // The bounds catch a nearly empty picture and a filled one: at 100 x 100 texels, more than
        // 1200 and fewer than 7000 must be covered.
        EXPECT_GT(coverage, 0.12f);
        EXPECT_LT(coverage, 0.7f);
        const bool owned = skin == PlayerSkin::Skin_0 || skin == PlayerSkin::Skin_3;
        EXPECT_EQ(icon.tint, owned ? ItemShop::kOwnedTint : ItemShop::kLockedTint);
        // A locked figure draws all in one dark colour: its shape, none of its colours.
        if (!owned) {
            const engine::Vec4 drawn = icon.drawColor();
            EXPECT_EQ(engine::Vec3(drawn), engine::Vec3(0.f));
        }
    }
    EXPECT_EQ(pictures.size(), static_cast<std::size_t>(kPlayerSkinCount));
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kPlayerSkinCount)) << "each skin its own look";
}

TEST_F(ShopPortraitTest, ASilhouetteLightsUpWhenTheRouletteGrantsItsSkin) {
    StartLevel(0);
    std::vector<PlayerSkin> allBut4 = AllSkins();
    std::erase(allBut4, PlayerSkin::Skin_4);
    Own(allBut4);
    Home().BtnShop();
    EXPECT_EQ(Slot(PlayerSkin::Skin_4).imgIcon->tint, ItemShop::kLockedTint);
    Shop().AdsDone(true);
    // The roulette takes 15 draws of 9 frames, 135 in all; the two extra frames let the landing
    // take effect.
    engine.RunFrames(135 + 2);
    EXPECT_EQ(Slot(PlayerSkin::Skin_4).imgIcon->tint, ItemShop::kOwnedTint);
}

TEST_F(ShopPortraitTest, ALandingWithANewSkinJumpsSparklesAndNamesItThenSettles) {
    StartLevel(0);
    std::vector<PlayerSkin> allBut6 = AllSkins();
    std::erase(allBut6, PlayerSkin::Skin_6);
    Own(allBut6);
    Home().BtnShop();
    ItemShop& slot = Slot(PlayerSkin::Skin_6);
    LandingFx& fx = *slot.GetComponent<LandingFx>();
    // Read before the landing moves the portrait, because the end of the test expects exactly this
    // height again.
    const float rest = fx.portrait->anchoredPosition.y;
    // Only the increase is checked, so a jingle recorded earlier does not matter.
    const int jingles = engine::Audio::Recorder().Count("win");
    Shop().AdsDone(true);
    engine.RunFrames(135 + 1);
    ASSERT_TRUE(Record().CheckSkinCollected(PlayerSkin::Skin_6));
    ASSERT_TRUE(fx.playing());
    EXPECT_EQ(engine::Audio::Recorder().Count("win"), jingles + 1);
    engine.RunFrames(12);
    EXPECT_GT(fx.portrait->anchoredPosition.y, rest + 10.f) << "in the air";
    ASSERT_TRUE(fx.nameLabel);
    EXPECT_TRUE(fx.nameLabel->gameObject().activeInHierarchy());
    EXPECT_EQ(fx.nameLabel->text, fx.skinName);
    EXPECT_FALSE(fx.skinName.empty());
    int flying = 0;
    for (const auto& spark : fx.sparks) flying += spark->gameObject().activeInHierarchy() ? 1 : 0;
    EXPECT_GE(flying, 6);

    engine.RunFrames(60 * 3);
    EXPECT_FALSE(fx.playing());
    EXPECT_EQ(fx.portrait->anchoredPosition.y, rest);
    EXPECT_FALSE(fx.nameLabel->gameObject().activeInHierarchy());
    for (const auto& spark : fx.sparks) EXPECT_FALSE(spark->gameObject().activeInHierarchy());
}

TEST_F(ShopPortraitTest, WearingAnOwnedSkinOrALandingOnAnOwnedOneDoesNotCheer) {
    StartLevel(0);
    Own(AllSkins());
    Home().BtnShop();
    // Both ways to touch an owned skin are tried: wearing it by its button, and a roulette landing
    // on it.
    Slot(PlayerSkin::Skin_2).BtnSelect();
    Slot(PlayerSkin::Skin_2).UnClock();
    engine.RunFrames(2);
    for (int i = 0; i < kPlayerSkinCount; ++i)
        EXPECT_FALSE(Slot(static_cast<PlayerSkin>(i)).GetComponent<LandingFx>()->playing()) << i;
}

}  // namespace
}  // namespace snowbridge::testing
