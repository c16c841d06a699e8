/*
 * Creates one object in a fresh Runtime, steps three frames and expects it still active.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"

#include <gtest/gtest.h>

TEST(RuntimeSmoke, CreatesAndStepsAnObject) {
    engine::Runtime runtime;
    auto* object = engine::GameObject::Create("Thing");
    runtime.StepFrames(3);
    EXPECT_TRUE(object->ActiveInHierarchy());
}
