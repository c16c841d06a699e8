// Shows a whole texture by id, such as the render texture of the skin preview camera.
#pragma once

#include "Engine/UI/Graphic.h"

namespace engine {

class RawImage final : public Graphic {
public:
    TextureId Texture() const { return _texture; }
    void SetTexture(TextureId texture) { _texture = texture; }
    const glm::vec4& UvRect() const { return _uvRect; }
    void SetUvRect(const glm::vec4& uvRect) { _uvRect = uvRect; }

    void Populate(DrawList2D& list, const GraphicContext& context) override {
        AddLocalQuad(list, context, context.Local, _uvRect, VertexColor(context.Alpha), _texture);
    }

private:
    TextureId _texture = 0;
    glm::vec4 _uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
