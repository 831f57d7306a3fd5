/*
 * Simulates how a map's rings close in, and draws the outcome as debug circles. Either simulation
 * first clears the old results and reloads the map's centres and radii, then lets SimulateCircle
 * pick a centre for each ring. A detailed run keeps the whole chain of centres, while a mass run
 * keeps only the final centre of each pass and counts how often it came up. DrawDebug reads these
 * stored results and colours the final centres by their count, using the bands that
 * SetDefaultColors prepares.
 */
#include "client/view/RingShrinkingSimulator.h"

#include "battle/data/MapData.h"
#include "client/gamedata/DataTable.h"
#include "client/host/VectorHelper.h"
#include "engine/assets/Schema.h"
#include "engine/math/ViewRandom.h"
#include "engine/render/DebugDraw.h"

#include <algorithm>
#include <cmath>

namespace Dravik::ZQ {

namespace {

/// At the debug height, taken through the battle's number format like every authored height.
Vec3 AtHeight(const EditorFixVec3& center, float height) {
    Vec3 point = VectorHelper::ToVector3(center.Source());
    // Giving every centre the same height makes the 3D distance in SimulateCircle a purely
    // horizontal one.
    point.y = static_cast<float>(Fix16(height));
    return point;
}

} // namespace

void RingShrinkingSimulator::Describe(Engine::Schema& schema) {
    schema("IntervalCount", IntervalCount)("StartingColor", StartingColor)("EndingColor", EndingColor);
    schema("DebugHeight", DebugHeight)("MassSimulateCount", MassSimulateCount)("StatisticGap", StatisticGap);
    schema("MapData", _mapAsset);
    schema.Operation("DetailedSimutation", this, &RingShrinkingSimulator::DetailedSimutation);
    schema.Operation("MassSimutation", this, &RingShrinkingSimulator::MassSimutation);
    schema.Operation("ClaerData", this, &RingShrinkingSimulator::ClaerData);
    schema.Operation("StartSelectingArea", this, &RingShrinkingSimulator::StartSelectingArea);
    schema.Operation("SetDefaultColors", this, &RingShrinkingSimulator::SetDefaultColors);
    schema.Operation("ShowAllColor", this, &RingShrinkingSimulator::SetShowAllColor);
}

void RingShrinkingSimulator::Start() {
    // Unforced, so colours that are already set survive the start.
    SetDefaultColors(false);
}

void RingShrinkingSimulator::DrawDebug() {
    const Vec3 up(0, 1, 0);
    if (!_ringSizes.empty()) {
        // The two lists are filled at different moments, and clearing the results leaves the ring
        // sizes in place, so only the shared length may be indexed.
        const size_t count = std::min(DetailedCenters.size(), _ringSizes.size());
        for (size_t i = 0; i < count; ++i) {
            // Runs from 0 at the first ring to 1 at the last: five rings give 0, 0.25, 0.5, 0.75
            // and 1. A single ring uses 0, which avoids dividing by zero.
            const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0;
            Engine::DebugDraw::Circle(DetailedCenters[i], up, _ringSizes[i], Lerp(StartingColor, EndingColor, t));
        }
    }
    if (CenterKeys.empty() || _ringSizes.empty())
        return;
    // A final ring that closes to radius 0 would draw nothing, so the ring before it supplies the
    // size.
    float lastRadius = _ringSizes.back();
    if (lastRadius <= 0 && _ringSizes.size() > 1)
        lastRadius = _ringSizes[_ringSizes.size() - 2];
    for (size_t i = 0; i < CenterKeys.size() && i < CenterCounts.size(); ++i) {
        // Picks the first band whose upper limit reaches the count, with the last band taking
        // whatever is left. With 11 intervals and a gap of 10, a count of 10 falls in band 0, 11
        // in band 1, 100 in band 9, and 101 or more in band 10.
        int32_t band = std::max(IntervalCount - 1, 0);
        for (int32_t b = 0; b <= IntervalCount - 2; ++b)
            if ((b + 1) * StatisticGap >= CenterCounts[i]) {
                band = b;
                break;
            }
        const auto index = static_cast<size_t>(band);
        // The colour lists keep the length they had when they were filled, while IntervalCount can
        // change later, so both are checked before indexing.
        if (index < IsColorShown.size() && IsColorShown[index] && index < CustomColors.size())
            Engine::DebugDraw::Circle(CenterKeys[i], up, lastRadius, CustomColors[index]);
    }
    // The rectangle's Y holds world z, and half its size is added because the box is placed by its
    // middle.
    if (const Rect area = AnalyzingArea(); area.Width > 0 || area.Height > 0)
        Engine::DebugDraw::Box({area.X + area.Width / 2, DebugHeight, area.Y + area.Height / 2},
                               {area.Width, 0, area.Height}, Quat(1, 0, 0, 0), Color{0, 1, 0, 1});
}

void RingShrinkingSimulator::ClaerData() {
    DetailedCenters.clear();
    CenterKeys.clear();
    CenterCounts.clear();
}

// The map pointer is kept after the first load, so a map given through SetMapData wins over the
// asset. With no map the lists stay empty, and the simulations then produce no centres.
void RingShrinkingSimulator::GetMapData() {
    _ringCenters.clear();
    _ringSizes.clear();
    if (!_mapData)
        _mapData = _mapAsset.get();
    if (!_mapData)
        return;
    const auto& map = _mapData->EditorData;
    for (const EditorFixVec3& center : map.RingCenters)
        _ringCenters.push_back(AtHeight(center, DebugHeight));
    _initRingCenter = AtHeight(map.InitialRingCenter, DebugHeight);
    for (const auto& ring : map.RingDatas)
        _ringSizes.push_back(static_cast<float>(ring.Radius.Source()));
    _initRingSize = static_cast<float>(map.InitialRingRadius.Source());
}

void RingShrinkingSimulator::SimulateCircle(std::vector<Vec3>& centers) const {
    Vec3 center = _initRingCenter;
    float size = _initRingSize;
    centers.clear();
    std::vector<size_t> candidates;
    for (const float next : _ringSizes) {
        candidates.clear();
        // A centre qualifies if the next ring lies strictly inside the current one. Shrinking from
        // 100 to 60 admits centres less than 40 away, but not one at exactly 40. If the radius
        // does not shrink, nothing qualifies.
        for (size_t j = 0; j < _ringCenters.size(); ++j)
            if (glm::distance(_ringCenters[j], center) < size - next)
                candidates.push_back(j);
        // The candidate count is passed as the upper bound, and the indexing relies on that bound
        // being exclusive. With no candidates the map's first centre is taken, whether or not the
        // ring fits there.
        const size_t chosen =
            candidates.empty()
                ? 0
                : candidates[static_cast<size_t>(Engine::ViewRandom::Range(0, static_cast<int>(candidates.size())))];
        // A map without any centres leaves the ring where it is.
        if (chosen < _ringCenters.size())
            center = _ringCenters[chosen];
        // Updated only after the draw, since the fit test needs the radius of the ring being left.
        size = next;
        centers.push_back(center);
    }
}

void RingShrinkingSimulator::DetailedSimutation() {
    ClaerData();
    GetMapData();
    SimulateCircle(DetailedCenters);
}

// CenterKeys and CenterCounts are parallel lists: the count at an index belongs to the centre at
// that index, so they must grow and be cleared together.
void RingShrinkingSimulator::MassSimutation() {
    ClaerData();
    GetMapData();
    std::vector<Vec3> centers;
    for (int32_t run = 0; run < MassSimulateCount; ++run) {
        SimulateCircle(centers);
        if (centers.empty())
            continue;
        const Vec3 last = centers.back();
        // Exact float comparison works here because the centres are copied unchanged from the
        // loaded map data, so the same choice gives identical values in each run.
        const auto found = std::find(CenterKeys.begin(), CenterKeys.end(), last);
        if (found == CenterKeys.end()) {
            CenterKeys.push_back(last);
            CenterCounts.push_back(1);
        } else {
            ++CenterCounts[static_cast<size_t>(found - CenterKeys.begin())];
        }
    }
}

void RingShrinkingSimulator::StartSelectingArea() {
    // Infinity marks a corner as not chosen yet, which is what AnalyzingArea tests for.
    CornerA = Vec3(std::numeric_limits<float>::infinity());
    CornerB = Vec3(std::numeric_limits<float>::infinity());
}

Rect RingShrinkingSimulator::AnalyzingArea() const {
    const auto chosen = [](const Vec3& corner) { return std::isfinite(corner.x) && std::isfinite(corner.z); };
    if (!chosen(CornerA) || !chosen(CornerB))
        return {};
    // The corners may be chosen in any order: (10, 40) and (30, 20) in x and z give a rectangle at
    // 10, 20 that is 20 wide and 20 high.
    const float x = std::min(CornerA.x, CornerB.x);
    const float z = std::min(CornerA.z, CornerB.z);
    return {x, z, std::max(CornerA.x, CornerB.x) - x, std::max(CornerA.z, CornerB.z) - z};
}

// Rebuilds both lists to IntervalCount entries, keeping them index for index with the bands in
// DrawDebug. Without force, it does so only if one of them is empty.
void RingShrinkingSimulator::SetDefaultColors(bool forced) {
    if (!forced && !CustomColors.empty() && !IsColorShown.empty())
        return;
    CustomColors.clear();
    IsColorShown.clear();
    for (int32_t i = 0; i < IntervalCount; ++i) {
        IsColorShown.push_back(true);
        // Bands beyond the default palette are white.
        CustomColors.push_back(static_cast<size_t>(i) < DefaultColors.size() ? DefaultColors[static_cast<size_t>(i)]
                                                                             : Color{1, 1, 1, 1});
    }
}

void RingShrinkingSimulator::SetShowAllColor(bool value) {
    _showAllColor = value;
    // Overwrites the visibility set for individual bands.
    std::fill(IsColorShown.begin(), IsColorShown.end(), value);
}

} // namespace Dravik::ZQ
