// The skins' icons, photographed from the skins themselves: the first time a skin's picture
// is asked for, an instance of its template is posed on a stage far from every scene and a
// camera renders it once into a texture of its own; the texture is then kept for the run.
// Shop cards, the win panel's skin offer and the game list use SkinInfo::PreviewSpr(),
// which comes here. One lives on the persistent GlobalObject.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "Engine/Core/Object.h"
#include "Engine/UI/Sprite.h"
#include "MyLib/Util/Singleton.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

class SkinPreview : public Singleton<SkinPreview> {
public:
    /// Side of a preview picture in pixels.
    static constexpr int kPixels = 256;

    /// The picture of the skin template, rendered on the next frame when it is new. An
    /// unknown template is logged and gives an empty sprite (texture 0).
    engine::Sprite Get(std::string_view skinTemplate);
    /// Get() on the run's instance; an empty sprite when there is none.
    static engine::Sprite Of(std::string_view skinTemplate);

    /// Pictures still waiting for their frame.
    int PendingCount() const;
    /// Pictures held.
    int CachedCount() const { return static_cast<int>(_shots.size()); }

protected:
    void LateUpdate() override;

private:
    struct Shot {
        engine::Ref<engine::GameObject> Stage;
        engine::Ref<engine::GameObject> Model;
        engine::Ref<engine::Camera> Camera;
        // Late updates seen since the model was posed: the frame's render lies between two.
        int LateUpdatesSeen = 0;
    };

    /// Poses the template and points a camera at it; false when it cannot be instantiated.
    bool Stage(const std::string& skinTemplate, Shot& shot);
    engine::Sprite SpriteOf(const Shot& shot) const;

    std::map<std::string, Shot, std::less<>> _shots;
    int _nextSlot = 0;
};
