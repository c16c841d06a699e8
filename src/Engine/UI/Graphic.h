// Base of everything the UI draws (Image, RawImage, Text): a colour, whether touches can
// land on it, and the geometry it adds to its canvas's draw list.
#pragma once

#include "Engine/Render/DrawList2D.h"
#include "Engine/UI/UIBehaviour.h"
#include "Engine/UI/UIRect.h"

#include <glm/glm.hpp>

namespace engine {

/// What a graphic needs to add itself to a draw list.
struct GraphicContext {
    glm::mat3 ToScreen{1.0f};  // the element's space (UI units) to screen pixels
    UIRect Local;              // the element's rectangle in its own space
    float Alpha = 1.0f;        // the product of the canvas groups above
    glm::vec4 Clip{0.0f};      // x, y, width, height; zero size = no clipping
};

class Graphic : public UIBehaviour {
public:
    const glm::vec4& Color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }
    /// A colour the owner of a state (a Button) multiplies in, leaving Color to tweens.
    const glm::vec4& Tint() const { return _tint; }
    void SetTint(const glm::vec4& tint) { _tint = tint; }

    /// Adds this graphic's triangles.
    virtual void Populate(DrawList2D& list, const GraphicContext& context) = 0;

protected:
    glm::vec4 VertexColor(float groupAlpha) const {
        glm::vec4 c = _color * _tint;
        c.a *= groupAlpha;
        return c;
    }
    /// A quad over part of the local space, with its part of the uv rectangle.
    static void AddLocalQuad(DrawList2D& list, const GraphicContext& context, const UIRect& part,
                             const glm::vec4& uvRect, const glm::vec4& color, TextureId texture,
                             bool alphaTexture = false);

private:
    glm::vec4 _color{1.0f};
    glm::vec4 _tint{1.0f};
    bool _raycastTarget = true;
};

}  // namespace engine
