#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/Render/Renderer.h"

namespace {

using namespace engine;

std::vector<MeshRenderer*> Listed() {
    return RenderSystem::Get().MeshRenderers();
}

// Draw order is enable order: switching renderers off and on in bulk must keep it, never
// list one twice, and never hand the renderer a removed one.
TEST(RenderListTest, MeshRenderersKeepEnableOrderThroughToggles) {
    Renderer::InitNull();
    Runtime rt;
    std::vector<GameObject*> objects;
    std::vector<MeshRenderer*> renderers;
    for (int i = 0; i < 5; ++i) {
        objects.push_back(GameObject::Create("piece"));
        renderers.push_back(objects.back()->AddComponent<MeshRenderer>());
    }
    EXPECT_EQ(Listed(), renderers);

    objects[1]->SetActive(false);
    objects[3]->SetActive(false);
    objects[1]->SetActive(false);  // twice: no second removal
    EXPECT_EQ(Listed(), (std::vector{renderers[0], renderers[2], renderers[4]}));

    // Back on: to the end, in the order switched on, once each.
    objects[3]->SetActive(true);
    objects[1]->SetActive(true);
    renderers[1]->SetEnabled(true);
    EXPECT_EQ(Listed(), (std::vector{renderers[0], renderers[2], renderers[4], renderers[3], renderers[1]}));

    // Off and on again before anyone reads the list.
    renderers[0]->SetEnabled(false);
    renderers[0]->SetEnabled(true);
    GameObject::Destroy(objects[2]);
    rt.Step(0.016f);
    EXPECT_EQ(Listed(), (std::vector{renderers[4], renderers[3], renderers[1], renderers[0]}));
}

}  // namespace
