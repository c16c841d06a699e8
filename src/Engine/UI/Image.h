// A sprite or a plain colour in a rectangle, optionally filled part-way (progress bars,
// cooldown rings): horizontal, vertical or radial over 360 degrees from a chosen origin;
// or sliced in nine, so a rounded box keeps round corners at any size (a filled bar with a
// bordered sprite keeps its rounded ends on the filled part).
#pragma once

#include "Engine/UI/Graphic.h"
#include "Engine/UI/Sprite.h"

#include <algorithm>
#include <cstdint>

namespace engine {

enum class ImageType : int32_t { Simple = 0, Filled = 1, Sliced = 2 };
const char* ToString(ImageType type);

enum class FillMethod : int32_t { Horizontal = 0, Vertical = 1, Radial360 = 2 };
const char* ToString(FillMethod method);

/// Where a fill starts. Horizontal: Left, Right. Vertical: Bottom, Top. Radial360: all four.
enum class FillOrigin : int32_t { Bottom = 0, Right = 1, Top = 2, Left = 3 };
const char* ToString(FillOrigin origin);

class Image final : public Graphic {
public:
    const engine::Sprite& GetSprite() const { return _sprite; }
    void SetSprite(const engine::Sprite& sprite) { _sprite = sprite; }
    ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    FillOrigin GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { _fillOrigin = origin; }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
    /// Keeps the sprite's width-to-height ratio, fitted inside the rectangle about the pivot.
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value) { _preserveAspect = value; }
    /// Sliced: UI units per sprite pixel of border (corners shrink to fit small rectangles).
    float SliceScale() const { return _sliceScale; }
    void SetSliceScale(float scale) { _sliceScale = std::max(scale, 0.0f); }

    /// The part of the local rectangle the picture covers (after preserve-aspect).
    UIRect DrawnRect(const UIRect& local) const;
    void Populate(DrawList2D& list, const GraphicContext& context) override;

private:
    void AddSliced(DrawList2D& list, const GraphicContext& context, const UIRect& rect, const glm::vec4& color);
    void AddRadial(DrawList2D& list, const GraphicContext& context, const UIRect& rect, const glm::vec4& color);

    engine::Sprite _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    FillOrigin _fillOrigin = FillOrigin::Bottom;
    float _fillAmount = 1.0f;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
    float _sliceScale = 1.0f;
};

}  // namespace engine
