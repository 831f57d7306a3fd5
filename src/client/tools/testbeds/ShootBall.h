#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

#include <memory>

namespace Dravik::Engine {
class Template;
class Text;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// A shooting range for physics and camera input: the left mouse button shoots a bullet, the right one a stronger
/// one; the movement keys move the shooter and the mouse turns it, with a read-out of the mouse axes.
class ShootBall final : public Component {
public:
    float BulletSizeScale = 1;
    std::shared_ptr<Engine::Template> BulletObj;
    int MaxCount = 100;
    Ref<SceneObject> ShootAnchor;
    float SpeedMax = 10;
    float SpeedMin = 5;
    float PowerShootScale = 2;
    float LifeTime = 3;
    float MoveSpeed = 1;
    float RotateSpeed = 1;
    float MaxMouseAxis = 0.5f;
    Vec3 PoolStartWorldPos{0};
    Ref<Engine::Text> TextMouseX;
    Ref<Engine::Text> TextMouseY;
    Ref<Engine::Text> TextMousePos;
    float RefreshPerSec = 0.1f;
    float ClearMaxPerSec = 3;

    /// A copy of the base bullet, scaled, at the anchor and pushed along its forward axis; gone after its life time.
    SceneObject* Shoot(float speed);
    SceneObject* BaseBullet() const { return _baseBullet; }
    /// The mouse axes of the read-out, times 100.
    float MaxMouseX() const { return _maxX; }

    /// Steps the controls with these axes; `Update` reads them from the keyboard and mouse.
    void Step(float deltaTime, float horizontal, float vertical, float mouseX, float mouseY);

    void Describe(Schema& schema) override;

protected:
    void Awake() override;
    void Update() override;

private:
    Ref<SceneObject> _baseBullet;
    float _refreshClock = 0;
    float _clearClock = 0;
    float _maxX = 0;
    float _maxY = 0;
};

} // namespace Dravik::ZQ
