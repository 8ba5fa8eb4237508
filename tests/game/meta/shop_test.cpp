// The skin shop: the panels by ownership, buying with the ring bank, using a skin and the worn markers.

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "game/meta/shop.hpp"
#include "game/meta/shop_icon.hpp"
#include "game/progress/keys.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/render/renderer.hpp"
#include "platform/store/pref_store.hpp"
#include "tests/game/screen_fixture.hpp"
#include "tests/support/real_game.hpp"

namespace rd {
namespace {

using test::label;
using test::make;
using test::refOf;

// `textures` may be smaller than the number of skins, and `sound` set to false leaves the audio
// sources out, so the shop can be tried with incomplete wiring.
struct ShopSetup {
    int textures = keys::kSkinCount;
    bool sound = true;
};

class Shop {
public:
    // The options go on to the fixture, which lets a test place the store in a real file.
    explicit Shop(ShopSetup setup = {}, HeadlessOptions options = {}) : f({"Shop", "Menu"}, std::move(options)) {
        f.scenes.scenes["Shop"] = [setup](Engine& e) {
            Object& preview = make(e, "Preview");
            preview.addComponent<Renderer>().mesh = "character";
            Object& lock = make(e, "Lock");
            Object& buyPanel = make(e, "BuyPanel");
            Object& buy = make(e, "BuyButton", &buyPanel);
            Object& usePanel = make(e, "USEPanel");
            Object& use = make(e, "UseButton", &usePanel);
            Text& price = label(e, "Price");
            Text& bank = label(e, "Bank");
            // The notice starts hidden, while the lock, both panels and the worn marker start
            // shown, so the shop has to put those right itself on its first frame.
            Object& notice = make(e, "NotEnogh", nullptr, false);
            Object& worn = make(e, "JipeBig");

            Object& shopObject = make(e, "Shop");
            if (setup.sound) shopObject.addComponent<AudioSource>();
            auto& s = shopObject.addComponent<SHOP>();
            // The list counts from zero: skin n is entry n - 1.
            for (int n = 1; n <= setup.textures; ++n) s.Texture.push_back(TextureAsset{"skin" + std::to_string(n)});
            s.rend = preview.ref();
            s.Lock = lock.ref();
            s.BuyPanel = buyPanel.ref();
            s.USEPanel = usePanel.ref();
            s.HargaText = refOf<Text>(price.object());
            s.RingText = refOf<Text>(bank.object());
            s.NotEnogh = notice.ref();
            s.JipeBig = worn.ref();
            s.Oksound = SoundClip{"confirm"};
            buy.addComponent<Button>().onClick.push_back([&s] { s.SelectBuySave(); });
            use.addComponent<Button>().onClick.push_back([&s] { s.SelectUSESave(); });

            // There is an icon for every skin even when the texture list is shorter, so a skin
            // without a texture can still be picked.
            for (int n = 1; n <= keys::kSkinCount; ++n) {
                Object& icon = make(e, "Icon" + std::to_string(n));
                Object& marker = make(e, "Jipe" + std::to_string(n), &icon);
                if (setup.sound) icon.addComponent<AudioSource>();
                auto& i = icon.addComponent<SHOPicon>();
                i.NomerSelect = n;
                i.Jipe = marker.ref();
                i.Oksound = SoundClip{"click"};
                icon.addComponent<Button>().onClick.push_back([&i] { i.Select(); });
            }
        };
    }
    void open() {
        f.start("Shop");
        f.frames(1);
    }
    /// Taps the icon of a skin and lets the shop show it.
    void pick(int skin) {
        // The icon only records the choice; the shop's panels, price and preview follow on the
        // next frame, so one is run here. A failed assertion leaves this helper but not the test
        // that called it.
        ASSERT_TRUE(f.host().core().tapButton("Icon" + std::to_string(skin)));
        f.frames(1);
    }
    SHOP& shop() { return f.get<SHOP>("Shop"); }
    std::string texture() { return f.get<Renderer>("Preview").material().mainTexture; }
    int32_t read(std::string_view key) { return f.store().ReadInt(key); }
    /// Lock, buy panel and use panel as shown.
    std::string panels() {
        // The words for the lock and the buy panel end in a space, so a locked skin reads "lock
        // buy " with the space at its end, and an owned one reads "use".
        return std::string(f.visible("Lock") ? "lock " : "") + (f.visible("BuyPanel") ? "buy " : "") +
               (f.visible("USEPanel") ? "use" : "");
    }

    test::ScreenFixture f;
};

// Skin 1 can be used without being bought, so a store with no keys offers the use panel. No skin
// counts as worn until one is put on, so both markers stay hidden at first.
TEST(SHOP, AFreshInstallOpensOnSkinOneToUseAndMarksItOnceUsed) {
    Shop s;
    s.open();
    EXPECT_EQ(SHOP::shared(s.f.engine()).NoSkin, 1);
    EXPECT_EQ(s.panels(), "use");
    EXPECT_EQ(s.texture(), "skin1");
    EXPECT_EQ(s.f.get<Text>("Bank").text(), "0");
    EXPECT_FALSE(s.f.visible("JipeBig"));
    EXPECT_FALSE(s.f.visible("Jipe1"));

    ASSERT_TRUE(s.f.host().core().tapButton("UseButton"));
    // The choice is stored by the tap itself, before another frame runs; the markers catch up in
    // the frame after it.
    EXPECT_EQ(s.read(keys::USESkin), 1);
    EXPECT_EQ(s.f.seen().texts("sound", "Shop"), (std::vector<std::string>{"confirm"}));
    s.f.frames(1);
    EXPECT_TRUE(s.f.visible("JipeBig"));
    EXPECT_TRUE(s.f.visible("Jipe1"));
    EXPECT_FALSE(s.f.visible("Jipe2"));
}

// The selected skin lives in state shared through the engine, which outlasts the scene. The second
// open() must therefore set it back to 1, or the shop would come up on skin 7. Skin[6] is the key
// of skin 7.
TEST(SHOP, EveryVisitStartsOnSkinOne) {
    Shop s;
    s.f.store().WriteInt(keys::Skin[6], 1);
    s.open();
    s.pick(7);
    EXPECT_EQ(s.texture(), "skin7");
    EXPECT_EQ(s.panels(), "use");
    EXPECT_EQ(s.f.seen().texts("sound", "Icon7"), (std::vector<std::string>{"click"}));
    s.open();
    EXPECT_EQ(SHOP::shared(s.f.engine()).NoSkin, 1);
    EXPECT_EQ(s.texture(), "skin1");
}

// A skin, a bank and whether that bank is enough, with the price the shop must show in both
// outcomes.
struct BuyCase {
    const char* name;
    int skin;
    int32_t bank;
    bool buys;
    int32_t price;
};

class Buy : public ::testing::TestWithParam<BuyCase> {};

// The comparison is strict: 1000 rings do not buy a skin priced 1000, and 1001 do, leaving 1. A
// purchase stores the ownership and the new bank together; a refused one stores nothing and shows
// the notice for a second.
TEST_P(Buy, TheBankMustHoldMoreThanThePrice) {
    const BuyCase& c = GetParam();
    Shop s;
    s.f.store().WriteInt(keys::RingSaveOld, c.bank);
    // A skin is already worn, so the last check can tell whether buying changed it.
    s.f.store().WriteInt(keys::USESkin, 1);
    s.open();
    s.pick(c.skin);
    EXPECT_EQ(s.panels(), "lock buy ");
    EXPECT_EQ(s.f.get<Text>("Price").text(), std::to_string(c.price));
    EXPECT_EQ(s.shop().ItemPrefab, keys::skinKey(c.skin));
    // The set-up has written to the store too, so later checks count from here.
    const std::size_t writes = s.f.seen().of("write").size();
    const long at = s.f.nextFrame();
    ASSERT_TRUE(s.f.host().core().tapButton("BuyButton"));
    // No frame has run since the first tap, so the buy button is still there to take this one, and
    // it must do nothing once the skin is owned.
    ASSERT_TRUE(s.f.host().core().tapButton("BuyButton")) << "a second tap before the panels update";
    s.f.frames(1);
    const std::string_view key = keys::skinKey(c.skin);
    if (c.buys) {
        EXPECT_EQ(s.read(key), 1);
        EXPECT_EQ(s.read(keys::RingSaveOld), c.bank - c.price) << "spent once";
        EXPECT_EQ(s.f.writeFrame(key, at), s.f.writeFrame(keys::RingSaveOld, at)) << "one flush carries both";
        EXPECT_EQ(s.f.seen().of("write").size(), writes + 2);
        EXPECT_EQ(s.panels(), "use");
        EXPECT_EQ(s.f.get<Text>("Bank").text(), std::to_string(c.bank - c.price));
        EXPECT_EQ(s.f.seen().texts("sound", "Shop"), (std::vector<std::string>{"confirm"}));
        // This also covers the second tap. After the purchase the bank holds 1, 50 or 1 ring, less
        // than the price, so a repeated attempt would have opened the notice.
        EXPECT_FALSE(s.f.visible("NotEnogh"));
    } else {
        EXPECT_EQ(s.f.seen().of("write").size(), writes) << "nothing written";
        EXPECT_TRUE(s.f.visible("NotEnogh"));
        // One frame has already run, so this makes 59 since the tap, with the notice still up. The
        // 60th frame, a full second at 60 frames a second, hides it.
        s.f.frames(58);
        EXPECT_TRUE(s.f.visible("NotEnogh"));
        s.f.frames(1);
        EXPECT_FALSE(s.f.visible("NotEnogh")) << "one second after the tap";
        EXPECT_EQ(s.panels(), "lock buy ");
    }
    EXPECT_EQ(s.read(keys::USESkin), 1) << "buying does not put the skin on";
}

// Prices do not rise with the skin number: skin 5 costs 200, skin 2 costs 1000 and skin 12 costs
// 10000. The cases cover a bank equal to the price, one ring above it, one below it and empty.
INSTANTIATE_TEST_SUITE_P(SHOP, Buy,
                         ::testing::Values(BuyCase{"BankEqualToThePrice", 2, 1000, false, 1000},
                                           BuyCase{"OneRingAboveThePrice", 2, 1001, true, 1000},
                                           BuyCase{"SkinFiveWithTwoHundredFifty", 5, 250, true, 200},
                                           BuyCase{"TheDearestSkinShort", 12, 9999, false, 10000},
                                           BuyCase{"TheLastSkin", 16, 5001, true, 5000},
                                           BuyCase{"AnEmptyBank", 3, 0, false, 5000}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second tap comes 30 frames into the notice's second and does not extend it: the notice goes
// at frame 60 and not at 90.
TEST(SHOP, TwoFailedPurchasesHideTheNoticeASecondAfterTheFirst) {
    Shop s;
    s.f.store().WriteInt(keys::RingSaveOld, 10);
    s.open();
    s.pick(2);
    const long first = s.f.nextFrame() - 1; // a tap between frames happens at the time of the last one run
    s.f.host().core().tapButton("BuyButton");
    s.f.frames(30);
    s.f.host().core().tapButton("BuyButton");
    s.f.frames(60);
    EXPECT_EQ(s.f.framesOf("hidden", "NotEnogh").front(), first + 60);
}

// Ownership is checked in SelectUSESave itself and not only by hiding its panel, so a direct call
// on locked skin 9 leaves skin 4 worn.
TEST(SHOP, ALockedSkinCannotBeWornAndAnOwnedOneCan) {
    Shop s;
    s.f.store().WriteInt(keys::USESkin, 4);
    s.f.store().WriteInt(keys::Skin[3], 1);
    s.open();
    s.pick(9);
    EXPECT_FALSE(s.f.host().core().tapButton("UseButton")) << "the use panel is hidden";
    s.shop().SelectUSESave(); // even if something calls it anyway
    EXPECT_EQ(s.read(keys::USESkin), 4);
    EXPECT_TRUE(s.f.visible("Jipe4"));
    // The icon's marker follows the worn skin, while the big marker needs the worn skin to be the
    // one on show. With 4 worn and 9 on show only the first appears.
    EXPECT_FALSE(s.f.visible("JipeBig"));

    s.pick(4);
    EXPECT_TRUE(s.f.visible("JipeBig")) << "the skin on show is the one worn";
    // Skin 1 has no key stored here and can still be put on.
    s.pick(1);
    ASSERT_TRUE(s.f.host().core().tapButton("UseButton"));
    s.f.frames(1);
    EXPECT_EQ(s.read(keys::USESkin), 1);
    EXPECT_TRUE(s.f.visible("Jipe1"));
    EXPECT_FALSE(s.f.visible("Jipe4"));
}

// Missing parts must not stop a purchase: skin 5 has no texture and nothing can play a sound, yet
// the skin is stored and 500 - 200 = 300 rings remain.
TEST(SHOP, AShortTextureListAndNoAudioSourcesNeitherCrashNorLoseRings) {
    Shop s({3, false});
    s.f.store().WriteInt(keys::RingSaveOld, 500);
    s.open();
    s.pick(3);
    EXPECT_EQ(s.texture(), "skin3");
    s.pick(10);
    EXPECT_EQ(s.texture(), "skin3") << "no texture for skin 10: the preview stays as it was";
    EXPECT_EQ(s.panels(), "lock buy ");
    s.pick(5);
    ASSERT_TRUE(s.f.host().core().tapButton("BuyButton"));
    s.f.frames(1);
    EXPECT_EQ(s.read(keys::Skin[4]), 1);
    EXPECT_EQ(s.read(keys::RingSaveOld), 300);
    EXPECT_TRUE(s.f.seen().of("sound").empty());
}

// Uses a store backed by a file, then opens that file a second time to see what was really saved.
// The process number in the folder's name keeps test runs going on at the same time apart.
TEST(SHOP, APurchaseReachesTheDiskWhole) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("rd_shop_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "progress.store";
    {
        HeadlessOptions options;
        options.storePath = file;
        Shop s({}, options);
        s.f.store().WriteInt(keys::RingSaveOld, 700);
        s.open();
        s.pick(8);
        // Waits for the writes already queued by the set-up, so that the file count below covers
        // the purchase alone.
        s.f.store().waitIdle();
        const uint64_t before = s.f.store().filesWritten();
        ASSERT_TRUE(s.f.host().core().tapButton("BuyButton"));
        s.f.frames(1);
        s.f.store().waitIdle();
        // Exactly one more file write means that the skin and the lowered bank were saved
        // together, so the disk cannot hold one without the other.
        EXPECT_EQ(s.f.store().filesWritten(), before + 1);
        PrefStoreOptions reopened;
        reopened.path = file;
        // A separate store reads the values from the file, not from the memory of the one in use.
        // Skin 8 costs 600, so 100 of the 700 rings are left.
        PrefStore disk(reopened);
        EXPECT_EQ(disk.ReadInt(keys::Skin[7]), 1);
        EXPECT_EQ(disk.ReadInt(keys::RingSaveOld), 100);
    }
    // The block above has ended, so both stores are closed before their folder is removed.
    std::filesystem::remove_all(folder);
}

// The menu's swimmer wears what the player bought and put on, not the default skin.
TEST(WornSkin, TheMenuSwimmerWearsTheSkinPutOnInTheShop) {
    test::RealGame game;
    // Enough for skin 3, which costs 5000.
    game.store().WriteInt(keys::RingSaveOld, 6000);
    ASSERT_TRUE(game.start("Menu", 2));
    // The mesh is looked up anew on each call, because every start of the menu may build a
    // different object. "(none)" makes a missing mesh or renderer fail the comparison instead of
    // crashing.
    auto swimmerSkin = [&] {
        Object* mesh = game.find("MenuSwimmerMesh");
        return mesh && mesh->component<Renderer>() ? mesh->component<Renderer>()->material().mainTexture : "(none)";
    };
    EXPECT_EQ(swimmerSkin(), "skin1");

    ASSERT_TRUE(game.start("Shop", 2));
    game.tap("Icon3");
    game.tap("BuyButton");
    game.tap("UseButton");
    // An assertion here separates a failed purchase from a menu that shows the wrong skin.
    ASSERT_EQ(game.store().ReadInt(keys::USESkin), 3);
    game.tap("BackButton", 2);
    ASSERT_EQ(game.scene(), "Menu");
    EXPECT_EQ(swimmerSkin(), "skin3");

    // The previous visit showed skin 3, so getting skin 1 back proves that the menu reads the
    // choice again at each start.
    game.store().WriteInt(keys::USESkin, 0); // no skin chosen: the default look stays
    ASSERT_TRUE(game.start("Menu", 2));
    EXPECT_EQ(swimmerSkin(), "skin1");
}

} // namespace
} // namespace rd
