// A runtime with a 1080x1920 screen and helpers to build small UI trees for the UI tests.
#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UISystem.h"

#include <gtest/gtest.h>

namespace engine::test {

class UIFixture : public ::testing::Test {
protected:
    void SetUp() override { Input::SetScreenSize({1080, 1920}); }
    void TearDown() override { Input::SetScreenSize({720, 1280}); }

    GameObject* MakeCanvas(const char* name = "Canvas", int sortOrder = 0) {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<RectTransform>();
        o->AddComponent<Canvas>()->SetSortOrder(sortOrder);
        return o;
    }
    /// An element with an Image, anchored and pivoted at `anchor`, in canvas units.
    GameObject* MakeImage(const char* name, GameObject* parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
        GameObject* o = GameObject::Create(name, parent);
        o->AddComponent<RectTransform>()->Place(anchor, position, size);
        o->AddComponent<Image>();
        return o;
    }
    GameObject* MakeFullScreen(const char* name, GameObject* parent) {
        GameObject* o = GameObject::Create(name, parent);
        o->AddComponent<RectTransform>()->Stretch();
        o->AddComponent<Image>();
        return o;
    }
    static RectTransform* Rt(GameObject* o) { return RectTransform::Find(o); }

    Runtime _rt;
};

}  // namespace engine::test
