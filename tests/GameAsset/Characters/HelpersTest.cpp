/*
 * Checks the tables that turn tag and layer enumerations into the texts the engine knows, and the
 * registration of those layers with the physics system. Values outside an enumeration must give a
 * usable default instead of failing. Only the last test needs a runtime, since the lookups by
 * value are plain functions.
 */
#include <gtest/gtest.h>

#include <set>

#include "Engine/Core/Runtime.h"
#include "Engine/Physics/Physics.h"
#include "GameAsset/Util/LayerMaskHelper.h"
#include "GameAsset/Util/TagHelper.h"

namespace {

TEST(TagHelper, GivesEachTagItsSceneTextAndUntaggedOutsideTheEnumeration) {
    // Plain integers are cast to the enumeration so that values just past both ends, 11 and -1,
    // can be tried as well.
    const std::pair<int, const char*> cases[] = {
        {0, "Player"},     {1, "Other Player"},      {2, "Ground"},       {3, "Finish Line"}, {4, "Walkable"},
        {5, "Finish"},     {6, "Restrict Movement"}, {7, "Non Walkable"}, {8, "Warning"},     {9, "Target"},
        {10, "Dead Zone"}, {11, "Untagged"},         {-1, "Untagged"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(TagHelper::GetTag(static_cast<TagEnum>(value)), text) << value;
    }
    EXPECT_EQ(TagHelper::RESTRICT_MOVEMENT, "Restrict Movement");
    // ToString gives the enumerator's own name, while GetTag gives the scene text "Other Player";
    // the two must not be mixed up when objects are tagged.
    EXPECT_STREQ(ToString(TagEnum::OTHER_PLAYER), "OTHER_PLAYER");
}

TEST(LayerMaskHelper, GivesEachLayerItsNameAndDefaultOutsideTheEnumeration) {
    const std::pair<int, const char*> cases[] = {
        {0, "Character"},
        {1, "Ground"},
        {2, "Player Ground"},
        {3, "Non Walkable"},
        {4, "Character No Collision"},
        {5, "Default"},
        {-1, "Default"},
    };
    for (const auto& [value, name] : cases) {
        EXPECT_EQ(LayerMaskHelper::GetLayerMaskName(static_cast<LayerMaskEnum>(value)), name) << value;
    }
    // This name is a constant of its own and none of the five enumerated layers, which is why it
    // is checked apart from the table.
    EXPECT_EQ(LayerMaskHelper::DONOT_ENTER, "Donot Enter");
}

TEST(LayerMaskHelper, RegisteredLayersResolveByNameToDistinctEngineLayers) {
    engine::Runtime rt;
    LayerMaskHelper::RegisterLayers();
    LayerMaskHelper::RegisterLayers();  // twice is harmless
    std::set<int> seen;
    for (int i = 0; i < 5; ++i) {
        const auto layer = static_cast<LayerMaskEnum>(i);
        const int index = engine::Physics::NameToLayer(LayerMaskHelper::GetLayerMaskName(layer));
        EXPECT_EQ(index, LayerMaskHelper::LayerIndex(layer));
        // The bounds matter because the index is used as a bit position in a mask: it has to stay
        // below the layer count, and 0 belongs to the default layer.
        EXPECT_GT(index, 0) << "never the Default layer";
        EXPECT_LT(index, engine::Physics::kLayerCount);
        seen.insert(index);
    }
    const int donotEnter = engine::Physics::NameToLayer(LayerMaskHelper::DONOT_ENTER);
    EXPECT_EQ(donotEnter, LayerMaskHelper::DonotEnterLayerIndex());
    seen.insert(donotEnter);
    // A set drops repeats, so six entries prove that the five enumerated layers and the separate
    // one all have different indices.
    EXPECT_EQ(seen.size(), 6u);
    // A mask has one bit per named layer. If the two indices were 3 and 4, it would be 8 + 16 =
    // 24.
    EXPECT_EQ(engine::Physics::GetMask({"Character", "Ground"}),
              (1u << LayerMaskHelper::LayerIndex(LayerMaskEnum::CHARACTER)) |
                  (1u << LayerMaskHelper::LayerIndex(LayerMaskEnum::GROUND)));
}

}  // namespace
