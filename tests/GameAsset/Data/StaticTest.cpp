#include "Engine/Core/Log.h"
#include "Engine/Save/SaveStore.h"
#include "GameAsset/Util/Static.h"

#include <cmath>
#include <functional>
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

// A progress that is no number would stick for good (NaN never reaches the full mark, a text
// reads as the default each time): it is repaired to 0 in the store, with a warning.
TEST(Static, UnlockSkinProgressThatIsNoNumberIsRepairedToZero) {
    struct Case {
        const char* Name;
        std::function<void()> Plant;
    } cases[] = {
        {"NaN", [] { engine::SaveStore::SetFloat("Pending_unlock_skin_progress", NAN); }},
        {"infinity", [] { engine::SaveStore::SetFloat("Pending_unlock_skin_progress", INFINITY); }},
        {"text", [] { engine::SaveStore::SetString("Pending_unlock_skin_progress", "a third"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        engine::SaveStore::OpenInMemory();
        c.Plant();
        engine::LogCapture log;
        EXPECT_EQ(Static::UnlockSkinProgress(), 0.0f);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Pending_unlock_skin_progress"));
        EXPECT_EQ(engine::SaveStore::TypeOf("Pending_unlock_skin_progress"), engine::SaveValueType::Float);
        EXPECT_EQ(engine::SaveStore::GetFloat("Pending_unlock_skin_progress", -1.0f), 0.0f);
    }
}

}  // namespace
