#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"

#include <deque>
#include <string>

namespace Dravik::Engine {
class Camera;
}

namespace Dravik::ZQ {

class ObjectReusePool;
class PlayerHUD;

/// Name plates over the winners' poses at the end of a battle.
class EndGameHUD final : public Component {
public:
    void SetEndGameHUD(Engine::Camera* camera, SceneObject* target, const std::string& name,
                       const Engine::Color& nameColor);
    /// The target's HUD anchor; a target without anchors gets them.
    static SceneObject* GetAnchor(SceneObject& target);
    void ClearAll();
    size_t Count() const { return _huds.size(); }

    void Describe(Schema& schema) override;

private:
    Ref<ObjectReusePool> _pool;
    std::deque<Ref<PlayerHUD>> _huds;
};

} // namespace Dravik::ZQ
