// The skin catalog: reading it, validating it at start-up, and the unlock flags.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Save/SaveStore.h"
#include "GameAsset/SO/SkinInfoSO.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using engine::LogLevel;

// The save store is opened in memory because the unlock flags are read and written through it. The
// four registered names are the templates that validation may find; a test that needs a skin
// without a model uses a name outside this list, such as CatalogTest_Missing.
class SkinInfoSOTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SaveStore::OpenInMemory();
        for (const char* name : {"CatalogTest_A", "CatalogTest_B", "CatalogTest_C", "CatalogTest_D"}) {
            // The builder is empty because these tests only need the name to be registered; no
            // skin object is ever built from it.
            engine::Templates::Register(name, [](engine::GameObject&) {});
        }
    }

    // Both overloads keep the order of the list they are given, so comparing their result checks
    // the catalog's order as well as its contents. This one takes skins held by value, the one
    // below takes the pointers that GetAllSkin returns.
    static std::vector<int> Ids(const std::vector<SkinInfo>& skins) {
        std::vector<int> ids;
        for (const auto& s : skins) ids.push_back(s.Id());
        return ids;
    }
    static std::vector<int> Ids(const std::vector<const SkinInfo*>& skins) {
        std::vector<int> ids;
        for (const auto* s : skins) ids.push_back(s->Id());
        return ids;
    }
};

TEST_F(SkinInfoSOTest, ReadsEveryFieldOfAnEntry) {
    // Parse takes the JSON text itself; the file name is only a label here, and no such file has
    // to exist. The entry also carries '_addedLater', a key with no accessor in this test, and
    // must still load.
    auto catalog = SkinInfoSO::Parse("skins.json", R"({"_skinsInfo": [
        {"_id": 3, "_name": "Pirate", "_skinPrefab": "CatalogTest_A", "_price": 500, "_defaultUnlock": false,
         "_previewSpr": "Preview_Pirate", "_isAvailable": true, "_addedLater": 1}]})");
    // This has to stop the test on failure, since the next line indexes the first entry.
    ASSERT_EQ(catalog->AllEntries().size(), 1u);
    const SkinInfo& skin = catalog->AllEntries()[0];
    EXPECT_EQ(skin.Id(), 3);
    EXPECT_EQ(skin.Name(), "Pirate");
    EXPECT_EQ(skin.SkinPrefab(), "CatalogTest_A");
    EXPECT_EQ(skin.Price(), 500);
    EXPECT_FALSE(skin.DefaultUnlock());
    EXPECT_TRUE(skin.IsAvailable());
}

TEST_F(SkinInfoSOTest, MalformedEntriesAreLoggedWithFileEntryAndFieldAndLeftOut) {
    struct Case {
        const char* entry;
        const char* field;
    };
    // Each case breaks one field and names the field the message must blame. A missing '_id' and
    // an entry that is not an object at all (42) are both reported against '_id'. Types are
    // strict: the number 1 is not accepted as a boolean, and a price of the right type is still
    // refused when negative.
    const Case cases[] = {
        {R"({"_id": "three", "_skinPrefab": "CatalogTest_B"})", "_id"},
        {R"({"_skinPrefab": "CatalogTest_B"})", "_id"},
        {R"({"_id": 3, "_skinPrefab": 7})", "_skinPrefab"},
        {R"({"_id": 3, "_skinPrefab": "CatalogTest_B", "_price": "cheap"})", "_price"},
        {R"({"_id": 3, "_skinPrefab": "CatalogTest_B", "_price": -10})", "_price"},
        {R"({"_id": 3, "_skinPrefab": "CatalogTest_B", "_defaultUnlock": "yes"})", "_defaultUnlock"},
        {R"({"_id": 3, "_skinPrefab": "CatalogTest_B", "_isAvailable": 1})", "_isAvailable"},
        {R"(42)", "_id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // A new capture for each case lets the count below be exactly one, with nothing carried
        // over from the case before.
        engine::LogCapture log;
        // The bad entry is placed second, after a good one, so the message must say "entry 1":
        // entries are counted from zero. It also shows that one bad entry does not take its
        // neighbours with it.
        const std::string text = std::string(R"({"_skinsInfo": [{"_id": 0, "_skinPrefab": "CatalogTest_A", "_defaultUnlock": true}, )") +
                                 c.entry + "]}";
        auto catalog = SkinInfoSO::Parse("skins.json", text);
        EXPECT_EQ(Ids(catalog->AllEntries()), std::vector<int>{0}) << "the good entry stays";
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        const std::string& message = log.Messages().back().Text;
        EXPECT_NE(message.find("skins.json"), std::string::npos) << message;
        EXPECT_NE(message.find("entry 1"), std::string::npos) << message;
        EXPECT_NE(message.find(std::string("'") + c.field + "'"), std::string::npos) << message;
    }
}

TEST_F(SkinInfoSOTest, AnUnusableFileLeavesAnEmptyCatalogAndALoggedError) {
    // Three ways for a file to be unusable: text that is not JSON, an object without '_skinsInfo',
    // and a '_skinsInfo' that is an object where a list is needed.
    const char* const files[] = {"{ not json", R"({"_skins": []})", R"({"_skinsInfo": {}})"};
    for (const char* text : files) {
        SCOPED_TRACE(text);
        engine::LogCapture log;
        auto catalog = SkinInfoSO::Parse("skins.json", text);
        catalog->ValidateSkins();
        EXPECT_TRUE(catalog->SkinsInfo().empty());
        // With no skin to fall back to, both lookups return null, so a caller has to check the
        // pointer before using it.
        EXPECT_EQ(catalog->GetSkin(0), nullptr);
        EXPECT_EQ(catalog->GetRandomSkin(), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "skins.json"));
    }
}

TEST_F(SkinInfoSOTest, ValidationDropsUnavailableDuplicateAndTemplatelessSkins) {
    engine::LogCapture log;
    // Entry 0 stays, entry 1 is unavailable, entry 2 repeats id 1, entry 3 names an unregistered
    // template and entry 4 stays, which leaves ids 1 and 5. Of two skins with the same id the
    // earlier one wins.
    SkinInfoSO catalog({
        SkinInfo(1, "One", "CatalogTest_A", 0, true),
        SkinInfo(2, "Hidden", "CatalogTest_B", 100, false, /*isAvailable=*/false),
        SkinInfo(1, "One again", "CatalogTest_C", 100, false),
        SkinInfo(4, "No model", "CatalogTest_Missing", 100, false),
        SkinInfo(5, "Five", "CatalogTest_D", 200, false),
    }, "skins.json");
    catalog.ValidateSkins();

    EXPECT_EQ(Ids(catalog.SkinsInfo()), (std::vector<int>{1, 5}));
    // The entry number is the place in the list as written, not among the skins that are left: id
    // 4 is still entry 3 although entries 1 and 2 are dropped too.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "skins.json: _skinsInfo entry 2 (id 1): field '_id': duplicate id 1"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "skins.json: _skinsInfo entry 3 (id 4): field '_skinPrefab': no template named "
                             "'CatalogTest_Missing'"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u) << "an unavailable skin is not an error";
}

TEST_F(SkinInfoSOTest, ACatalogWithNoFreeSkinGivesThePlayerTheFirstOne) {
    engine::LogCapture log;
    SkinInfoSO catalog({SkinInfo(7, "Seven", "CatalogTest_A", 100, false), SkinInfo(8, "Eight", "CatalogTest_B", 100, false)},
                       "skins.json");
    catalog.ValidateSkins();
    // Neither skin is free, so validation logs the error and still leaves the player something to
    // wear: skin 7 counts as unlocked and skin 8 stays locked.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "skins.json: field '_defaultUnlock'"));
    EXPECT_EQ(Ids(catalog.GetAllSkin(true)), std::vector<int>{7});
}

TEST_F(SkinInfoSOTest, LookupsUseOnlyAvailableSkins) {
    SkinInfoSO catalog({
        SkinInfo(1, "One", "CatalogTest_A", 0, true),
        SkinInfo(2, "Hidden", "CatalogTest_B", 100, false, false),
        SkinInfo(3, "Three", "CatalogTest_C", 100, false),
        SkinInfo(4, "Four", "CatalogTest_D", 100, true),
    });
    // Validation comes before the lookups, because it settles which entries they may return; until
    // then only AllEntries is read in these tests.
    catalog.ValidateSkins();

    EXPECT_EQ(catalog.GetSkin(3)->Id(), 3);
    EXPECT_EQ(catalog.GetSkin(2)->Id(), 1) << "an unavailable id falls back to the first skin";
    EXPECT_EQ(catalog.GetSkin(99)->Id(), 1);

    // The fixed seed makes the draws repeatable. With three skins to draw from, 200 draws are
    // plenty to meet each of them, so the set shows exactly which skins can come up.
    engine::Random::InitState(7);
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(catalog.GetRandomSkin()->Id());
    EXPECT_EQ(drawn, (std::set<int>{1, 3, 4})) << "locked and unlocked alike, never the unavailable one";
}

TEST_F(SkinInfoSOTest, UnlockFlagsAreSavedPerSkinAndSplitTheCatalog) {
    SkinInfoSO catalog({
        SkinInfo(0, "Zero", "CatalogTest_A", 0, true),
        SkinInfo(3, "Three", "CatalogTest_B", 100, false),
        SkinInfo(12, "Twelve", "CatalogTest_C", 100, false),
    });
    catalog.ValidateSkins();
    EXPECT_EQ(Ids(catalog.GetAllSkin(true)), std::vector<int>{0}) << "free from the start with nothing saved";
    EXPECT_EQ(Ids(catalog.GetAllSkin(false)), (std::vector<int>{3, 12}));
    EXPECT_FALSE(engine::SaveStore::HasKey("Skin_0_is_unlock")) << "reading writes nothing";

    // The flag is stored under a key built from the skin's id, here Skin_12_is_unlock, so changing
    // an id would lose what the player has unlocked. The split below follows at once, without
    // validating again.
    catalog.GetSkin(12)->SetIsUnlocked(true);
    EXPECT_TRUE(engine::SaveStore::GetBool("Skin_12_is_unlock", false));
    EXPECT_EQ(Ids(catalog.GetAllSkin(true)), (std::vector<int>{0, 12}));
    EXPECT_EQ(Ids(catalog.GetAllSkin(false)), std::vector<int>{3});

    // This writes to the store behind the catalog's back. The skin must see it after validation
    // has already run, so IsUnlocked may not rely on a value remembered from earlier.
    engine::SaveStore::SetBool("Skin_3_is_unlock", true);  // bought in an earlier session
    EXPECT_TRUE(catalog.GetSkin(3)->IsUnlocked());
    EXPECT_TRUE(catalog.GetAllSkin(false).empty());
}

}  // namespace
