#include "client/flow/utility/EngineMathUtility.h"

#include <cmath>

namespace Dravik::ZQ::EngineMathUtility {
namespace {

constexpr float kSamePoint = 1e-10f;
constexpr float kShortest = 0.00001f;

float SignOf(float value) {
    return value < 0 ? -1.0f : 1.0f;
}

} // namespace

float SmoothDamp(float current, float target, float& velocity, float omega, float deltaTime, float minVelocity,
                 float maxVelocity) {
    if (current == target) {
        velocity = 0;
        return target;
    }
    const float x = omega * deltaTime;
    const float d = x * x + (x + x + 1);
    float v = (velocity - (current - target) * (x * omega)) / d;
    if (std::abs(v) > maxVelocity)
        v = SignOf(v) * maxVelocity;
    else if (std::abs(v) < minVelocity)
        v = SignOf(v) * minVelocity;
    const float next = current + v * deltaTime;
    if ((target - current) * (next - target) > 0) {
        velocity = 0;
        return target;
    }
    velocity = v;
    return next;
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float omega, float deltaTime,
                float minVelocity, float maxVelocity) {
    const Vec3 offset = current - target;
    if (glm::dot(offset, offset) < kSamePoint) {
        velocity = Vec3(0);
        return target;
    }
    const float x = omega * deltaTime;
    const float d = x * x + (x + x + 1);
    Vec3 v = (velocity - offset * (x * omega)) / d;
    const float squared = glm::dot(v, v);
    const float length = std::sqrt(squared);
    const Vec3 unit = length > kShortest ? v / length : Vec3(0);
    if (squared > maxVelocity * maxVelocity)
        v = unit * maxVelocity;
    else if (squared < minVelocity * minVelocity)
        v = unit * minVelocity;
    const Vec3 next = current + v * deltaTime;
    if (glm::dot(target - current, next - target) > 0) {
        velocity = Vec3(0);
        return target;
    }
    velocity = v;
    return next;
}

} // namespace Dravik::ZQ::EngineMathUtility
