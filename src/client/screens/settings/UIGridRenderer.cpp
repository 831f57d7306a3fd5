/*
 * Generates the mesh of a square grid, each cell being a frame between an outer and an inner
 * square. BuildMesh calls Build on the first draw only, then hands the stored vertices and indices
 * to the mesh each time. Build fixes the cell counts, the frame width and the tint together, so
 * the stored lists and the counts belong to the same area.
 */
#include "client/screens/settings/UIGridRenderer.h"

#include "engine/assets/Schema.h"

#include <array>
#include <cmath>

namespace Dravik::ZQ {

void UIGridRenderer::Describe(Schema& schema) {
    Graphic::Describe(schema);
    schema("Thickness", _thickness)("CellWidth", _cellWidth);
}

void UIGridRenderer::Build(const Engine::Rect& area) {
    _isInit = true;
    _width = area.Size().x;
    _height = area.Size().y;
    // Rounded up, so the last cell may reach past the area: 100 wide with cells of 40 gives 3
    // columns. A cell width of zero or less gives no cells, which avoids the division and leaves
    // the mesh empty.
    _cellLengthWidth = _cellWidth > 0 ? static_cast<int>(std::ceil(_width / _cellWidth)) : 0;
    _cellLengthHeight = _cellWidth > 0 ? static_cast<int>(std::ceil(_height / _cellWidth)) : 0;
    // The thickness is the diagonal of a frame corner, and this is its side: 10 gives about 7.07,
    // so the inner square of a 40-wide cell runs from 7.07 to 32.93.
    _distance = std::sqrt(_thickness * _thickness * 0.5f);
    _lineThickness = _cellWidth - _distance;
    const auto cells = static_cast<size_t>(_cellLengthWidth) * static_cast<size_t>(_cellLengthHeight);
    _vertexes.clear();
    _indices.clear();
    _vertexes.reserve(cells * _vertexCount);
    // Four quads of two triangles make 24 indices a cell, three for each of its 8 vertices.
    _indices.reserve(cells * _vertexCount * 3);
    const Engine::UIVertex vertex{{0, 0}, {0, 0}, Tint()};
    const float w = _cellWidth;
    const float d = _distance;
    const float l = _lineThickness;
    // Indices of one cell: four quads between the outer and the inner square.
    constexpr std::array<uint32_t, 24> frame{_vertexIndexZero, _vertexIndexOne,   _vertexIndexFive,  _vertexIndexFive,
                                             _vertexIndexFour, _vertexIndexZero,  _vertexIndexOne,   _vertexIndexTwo,
                                             _vertexIndexSix,  _vertexIndexSix,   _vertexIndexFive,  _vertexIndexOne,
                                             _vertexIndexTwo,  _vertexIndexThree, _vertexIndexSeven, _vertexIndexSeven,
                                             _vertexIndexSix,  _vertexIndexTwo,   _vertexIndexThree, _vertexIndexZero,
                                             _vertexIndexFour, _vertexIndexFour,  _vertexIndexSeven, _vertexIndexThree};
    for (int y = 0; y < _cellLengthHeight; ++y) {
        for (int x = 0; x < _cellLengthWidth; ++x) {
            const auto cell = static_cast<uint32_t>(y * _cellLengthWidth + x);
            const float left = area.Min().x + w * static_cast<float>(x);
            const float bottom = area.Min().y + w * static_cast<float>(y);
            // The order matters to the index table: outer corners 0 to 3, then inner corners 4 to
            // 7, both from the lower left by way of the upper left.
            for (const Vec2& corner :
                 {Vec2{0, 0}, Vec2{0, w}, Vec2{w, w}, Vec2{w, 0}, Vec2{d, d}, Vec2{d, l}, Vec2{l, l}, Vec2{l, d}}) {
                Engine::UIVertex each = vertex;
                each.Position = {left + corner.x, bottom + corner.y};
                _vertexes.push_back(each);
            }
            // Each cell's indices are shifted past the vertices of the cells before it: cell 2
            // starts at vertex 16.
            for (const uint32_t index : frame)
                _indices.push_back(index + _vertexCount * cell);
        }
    }
}

std::shared_ptr<Engine::Texture> UIGridRenderer::BuildMesh(Engine::UIMesh& mesh, const Engine::Rect& area) {
    if (!_isInit)
        Build(area);
    mesh.Vertices = _vertexes;
    mesh.Indices = _indices;
    return nullptr;
}

} // namespace Dravik::ZQ
