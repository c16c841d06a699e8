// The place lamps on the finish gate: one lamp for each finishing place, green while it is
// free and red once a character has taken it, so the player sees from the course how many
// places are left.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "Engine/Core/Component.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace content::lava {

class PlaceBoard : public engine::Component {
public:
    static inline const glm::vec4 kFree{0.25f, 0.95f, 0.35f, 1.0f};
    static inline const glm::vec4 kTaken{0.95f, 0.18f, 0.16f, 1.0f};

    /// Editor field: the next place's lamp, in order.
    void AddLamp(engine::GameObject* lamp);
    /// Lamps lit as taken.
    int TakenShown() const { return _shown; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Show(int taken);

    std::vector<engine::GameObject*> _lampObjects;
    std::vector<std::shared_ptr<engine::Material>> _lamps;
    int _shown = -1;
};

}  // namespace content::lava
