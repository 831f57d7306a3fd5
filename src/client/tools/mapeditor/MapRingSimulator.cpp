/*
 * Copies a map's ring centres and phase radii into plain lists and draws random phase sequences
 * from them. One detailed run keeps the whole sequence, while the mass run keeps just its last
 * centre, counted in two parallel lists. DrawDebug turns whatever results are stored into circles,
 * with BucketOf choosing the colour of a count. Both simulations clear the old results and reload
 * the map values before they draw.
 */
#include "client/tools/mapeditor/MapRingSimulator.h"

#include "battle/data/MapData.h"
#include "client/host/VectorHelper.h"
#include "engine/assets/Schema.h"
#include "engine/render/DebugDraw.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace Dravik::ZQ::MapEditor {

namespace {

constexpr Vec3 kUp{0, 1, 0};

// Leaves out y, so the display height has no part in deciding which centres are in reach.
float Horizontal(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

} // namespace

MapRingSimulator::MapRingSimulator()
    : _random([](int32_t count) {
          // One generator, seeded at the first draw, serves all simulators that keep this default
          // source.
          static std::mt19937 generator{std::random_device{}()};
          return std::uniform_int_distribution<int32_t>(0, count - 1)(generator);
      }) {}

Vec3 MapRingSimulator::AtDisplayHeight(const EditorFixVec3& center) const {
    const Vec3 position = VectorHelper::ToVector3(center.Source());
    return {position.x, static_cast<float>(Fix16(DebugHeight)), position.z};
}

void MapRingSimulator::LoadMapValues() {
    // The lists are emptied before the null check, so a missing map leaves nothing to simulate,
    // while the initial ring keeps its last values.
    _ringCenters.clear();
    _ringSizes.clear();
    if (!_mapData)
        return;
    const auto& map = _mapData->EditorData;
    for (const EditorFixVec3& center : map.RingCenters)
        _ringCenters.push_back(AtDisplayHeight(center));
    for (const auto& phase : map.RingDatas)
        _ringSizes.push_back(static_cast<float>(phase.Radius.Source()));
    ResetInitRingData();
}

void MapRingSimulator::ResetInitRingData() {
    if (!_mapData)
        return;
    _initRingCenter = AtDisplayHeight(_mapData->EditorData.InitialRingCenter);
    _initRingSize = static_cast<float>(_mapData->EditorData.InitialRingRadius.Source());
}

void MapRingSimulator::SetData(const MapData* mapData) {
    _mapData = mapData;
    SetDefaultColors(false);
    LoadMapValues();
}

void MapRingSimulator::ClearData() {
    DetailedCenters.clear();
    CenterKeys.clear();
    CenterCounts.clear();
}

std::vector<Vec3> MapRingSimulator::SimulateOnce() {
    std::vector<Vec3> result;
    // Without a candidate centre there is nothing to fall back on: the sequence stays empty.
    if (_ringCenters.empty())
        return result;
    // Each phase picks among the centres whose ring fits inside the ring before it. With radius
    // 100 and a next size of 60, a centre must lie less than 40 away; at exactly 40 it is out.
    Vec3 center = _initRingCenter;
    float radius = _initRingSize;
    std::vector<size_t> candidates;
    for (const float size : _ringSizes) {
        candidates.clear();
        for (size_t j = 0; j < _ringCenters.size(); ++j) {
            if (Horizontal(_ringCenters[j], center) < radius - size)
                candidates.push_back(j);
        }
        // When no centre is in reach, the first of the map is taken and the random source is not
        // asked, so it never gets a count of zero.
        const size_t chosen =
            candidates.empty() ? 0 : candidates[static_cast<size_t>(_random(static_cast<int32_t>(candidates.size())))];
        center = _ringCenters[chosen];
        radius = size;
        result.push_back(center);
    }
    return result;
}

void MapRingSimulator::DetailedSimutation() {
    ClearData();
    LoadMapValues();
    DetailedCenters = SimulateOnce();
}

void MapRingSimulator::MassSimutation() {
    SetDefaultColors(false);
    ClearData();
    LoadMapValues();
    // CenterKeys and CenterCounts stay parallel: a new key gets its count of 1 in the same step.
    for (int32_t run = 0; run < MassSimulateCount; ++run) {
        const std::vector<Vec3> sequence = SimulateOnce();
        if (sequence.empty())
            continue;
        const Vec3& last = sequence.back();
        // Exact comparison works here because the centres are copied unchanged from _ringCenters.
        // Centres of equal position in the map share one key.
        const auto found = std::find(CenterKeys.begin(), CenterKeys.end(), last);
        if (found != CenterKeys.end()) {
            ++CenterCounts[static_cast<size_t>(found - CenterKeys.begin())];
        } else {
            CenterKeys.push_back(last);
            CenterCounts.push_back(1);
        }
    }
}

int32_t MapRingSimulator::Buckets() const {
    // The upper bound keeps SetDefaultColors within the DefaultColors array, and a negative
    // IntervalCount acts as zero.
    return std::clamp(IntervalCount, 0, kColorCount);
}

void MapRingSimulator::SetDefaultColors(bool forced) {
    // A later change of IntervalCount leaves the two lists at their old length until a forced
    // call, so DrawDebug checks bucket numbers against both.
    if (!forced && !CustomColors.empty() && !IsColorShown.empty())
        return;
    CustomColors.clear();
    IsColorShown.clear();
    for (int32_t i = 0; i < Buckets(); ++i) {
        IsColorShown.push_back(true);
        CustomColors.push_back(DefaultColors[static_cast<size_t>(i)]);
    }
}

void MapRingSimulator::SetShowAllColor(bool show) {
    _showAllColor = show;
    std::fill(IsColorShown.begin(), IsColorShown.end(), show);
}

void MapRingSimulator::StartSelectingArea() {
    // Infinity equals itself, so an unset corner can be found with a plain comparison, which NaN
    // would not allow.
    CornerA = Vec3(kNotSet);
    CornerB = Vec3(kNotSet);
}

Engine::Rect MapRingSimulator::AnalyzingArea() const {
    const auto isSet = [](const Vec3& corner) { return corner != Vec3(kNotSet); };
    if (!isSet(CornerA) || !isSet(CornerB))
        return {};
    // The rectangle lies on the ground plane, with its y holding world z. Corners at x 5, z -2 and
    // x 1, z 4 give x 1, y -2, width 4 and height 6, whichever was set first.
    const float x = std::min(CornerA.x, CornerB.x);
    const float y = std::min(CornerA.z, CornerB.z);
    return {x, y, std::max(CornerA.x, CornerB.x) - x, std::max(CornerA.z, CornerB.z) - y};
}

int32_t MapRingSimulator::BucketOf(int32_t count) const {
    const int32_t buckets = Buckets();
    // With a gap of 10 and 11 buckets, a count of 10 falls in bucket 0, 11 in bucket 1, and
    // everything above 100 in bucket 10. With no buckets the result is -1, which DrawDebug skips.
    for (int32_t j = 0; j <= buckets - 2; ++j) {
        if (count <= StatisticGap * (j + 1))
            return j;
    }
    return buckets - 1;
}

void MapRingSimulator::DrawDebug() {
    if (IsShowInitRing)
        Engine::DebugDraw::Circle(_initRingCenter, kUp, _initRingSize, InitRingColor);
    if (!DetailedCenters.empty() && !_ringSizes.empty()) {
        // A result of a map with more phases than the one shown now draws only the phases that are there.
        const size_t count = std::min(DetailedCenters.size(), _ringSizes.size());
        for (size_t i = 0; i < count; ++i) {
            // Three centres get 0, 0.5 and 1. A single centre takes the starting colour, which
            // avoids dividing by zero.
            const float t =
                DetailedCenters.size() > 1 ? static_cast<float>(i) / static_cast<float>(DetailedCenters.size() - 1) : 0;
            Engine::DebugDraw::Circle(DetailedCenters[i], kUp, _ringSizes[i], Lerp(StartingColor, EndingColor, t));
        }
    }
    if (!CenterKeys.empty() && !CenterCounts.empty() && !_ringSizes.empty()) {
        float radius = _ringSizes.back();
        // A last phase that shrinks to nothing would give an invisible circle, so the phase before
        // it lends its radius: sizes 60, 30, 0 draw at 30.
        if (radius <= 0)
            radius = _ringSizes.size() >= 2 ? _ringSizes[_ringSizes.size() - 2] : _initRingSize;
        for (size_t i = 0; i < CenterKeys.size() && i < CenterCounts.size(); ++i) {
            const int32_t bucket = BucketOf(CenterCounts[i]);
            if (bucket < 0 || bucket >= static_cast<int32_t>(IsColorShown.size()) ||
                !IsColorShown[static_cast<size_t>(bucket)] || bucket >= static_cast<int32_t>(CustomColors.size()))
                continue;
            Engine::DebugDraw::Circle(CenterKeys[i], kUp, radius, CustomColors[static_cast<size_t>(bucket)]);
        }
    }
    const Engine::Rect area = AnalyzingArea();
    // The corners are tested again because the zero rectangle of an unfinished selection would
    // otherwise be drawn as a box at the origin.
    if (CornerA != Vec3(kNotSet) && CornerB != Vec3(kNotSet) && !CenterCounts.empty()) {
        const Vec2 middle = area.Center();
        Engine::DebugDraw::Box({middle.x, DebugHeight, middle.y}, {area.Width, 0, area.Height}, Quat{1, 0, 0, 0},
                               Color{0, 0, 0, 1});
    }
}

void MapRingSimulator::Describe(Schema& schema) {
    schema("IntervalCount", IntervalCount)("InitRingColor", InitRingColor)("StartingColor", StartingColor)(
        "EndingColor", EndingColor)("DebugHeight", DebugHeight)("MassSimulateCount", MassSimulateCount)(
        "StatisticGap", StatisticGap)("IsShowInitRing", IsShowInitRing);
    schema.Operation("DetailedSimutation", this, &MapRingSimulator::DetailedSimutation);
    schema.Operation("MassSimutation", this, &MapRingSimulator::MassSimutation);
    schema.Operation("ClearData", this, &MapRingSimulator::ClearData);
    schema.Operation("SetShowAllColor", this, &MapRingSimulator::SetShowAllColor);
}

} // namespace Dravik::ZQ::MapEditor
