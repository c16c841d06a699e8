#include "Engine/Save/SaveStore.h"
#include "GameAsset/Util/Static.h"

#include <gtest/gtest.h>

namespace {

TEST(Static, ReplaceSpaceWithUnderscore) {
    EXPECT_EQ(Static::ReplaceSpaceWithUnderscore("Green light red light"), "Green_light_red_light");
    EXPECT_EQ(Static::ReplaceSpaceWithUnderscore("Tug  of"), "Tug__of");
    EXPECT_EQ(Static::ReplaceSpaceWithUnderscore(""), "");
}

TEST(Static, UnlockSkinProgressIsSavedUnderItsKey) {
    engine::SaveStore::OpenInMemory();
    EXPECT_FLOAT_EQ(Static::UnlockSkinProgress(), 0.0f);
    Static::SetUnlockSkinProgress(66.0f);
    EXPECT_FLOAT_EQ(engine::SaveStore::GetFloat("Pending_unlock_skin_progress", -1.0f), 66.0f);
    EXPECT_FLOAT_EQ(Static::UnlockSkinProgress(), 66.0f);
}

}  // namespace
