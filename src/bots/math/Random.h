#pragma once

#include "bots/math/FloatVec.h"
#include "math/XorshiftRandom.h"

#include <vector>

namespace Dravik::ZQ::AI::Math {

/// A source of random values.
template <typename T>
class IRandom {
public:
    virtual ~IRandom() = default;
    virtual T Next() = 0;
};

template <typename T>
class IMinMaxRandom {
public:
    virtual ~IMinMaxRandom() = default;
    virtual T Next(T min, T max) = 0;
};

/// A bot's own random source, on the battle's generator but never drawing from the battle's state.
/// Unseeded it stays at 0 and always draws the lowest value: `SetRandomSeed` seeds it from the battle.
class Random final : public IRandom<float>, public IMinMaxRandom<int32_t> {
public:
    static constexpr int32_t Precision = 1000;
    static constexpr float FloatPrecision = 0.001f;

    void SetRandomSeed(uint32_t seed) { _rnd = XorshiftRandom(seed); }
    uint32_t InternalState() const { return _rnd.InternalState(); }

    /// 0, 0.001, ..., 0.999.
    float Next() override { return static_cast<float>(_rnd.NextInt(Precision)) * FloatPrecision; }
    /// From `min` to `max` - 1; `min` for an empty range, which still advances the state.
    int32_t Next(int32_t min, int32_t max) override { return _rnd.NextInt(min, max); }

private:
    XorshiftRandom _rnd;
};

/// A uniform point in a disc.
class CircleRandomPos final : public IRandom<FloatVec2> {
public:
    static constexpr float PiTimes2 = 6.2831855f;

    explicit CircleRandomPos(IRandom<float>& rnd) : _rnd(&rnd) {}

    FloatCircle2D Circle{};

    FloatVec2 Next() override;

private:
    IRandom<float>* _rnd;
};

/// A point in the lens where two discs overlap, drawn along the line of their centres.
class IntersectCircleRandomPos final : public IRandom<FloatVec2> {
public:
    explicit IntersectCircleRandomPos(IRandom<float>& rnd) : _rnd(&rnd) {}

    FloatCircle2D Circle1{};
    FloatCircle2D Circle2{};

    /// Not finite when the centres coincide or the discs do not overlap.
    FloatVec2 Next() override;

private:
    IRandom<float>* _rnd;
};

/// A uniform point of the overlap of two discs, by drawing from the smaller one until a point lies in the other.
class IntersectCircleRandomPos2 final : public IRandom<FloatVec2> {
public:
    /// Draws that still miss after this many tries give up, so thin or empty overlaps cannot hang the game.
    static constexpr int32_t MaxDraws = 10000;

    explicit IntersectCircleRandomPos2(IRandom<float>& rnd) : _rnd(rnd) {}

    FloatCircle2D Circle1{};
    FloatCircle2D Circle2{};

    /// The last point drawn when no draw qualified.
    FloatVec2 Next() override;

private:
    CircleRandomPos _rnd;
};

} // namespace Dravik::ZQ::AI::Math
