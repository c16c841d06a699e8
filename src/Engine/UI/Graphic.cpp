/*
 * Adds a quad given in an element's own units to the draw list in screen pixels. Corners and uvs
 * are listed in the same order, so each corner keeps its texture point.
 */
#include "Engine/UI/Graphic.h"

namespace engine {

void Graphic::AddLocalQuad(DrawList2D& list, const GraphicContext& context, const UIRect& part,
                           const glm::vec4& uvRect, const glm::vec4& color, TextureId texture, bool alphaTexture) {
    const glm::vec2 local[4] = {part.Min, {part.Max.x, part.Min.y}, part.Max, {part.Min.x, part.Max.y}};
    glm::vec2 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = glm::vec2(context.ToScreen * glm::vec3(local[i], 1.0f));
    const glm::vec2 uvs[4] = {{uvRect.x, uvRect.y}, {uvRect.z, uvRect.y}, {uvRect.z, uvRect.w}, {uvRect.x, uvRect.w}};
    list.AddQuad(corners, uvs, color, texture, context.Clip, alphaTexture);
}

}  // namespace engine
