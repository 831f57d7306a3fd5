#pragma once

#include "client/host/ClientNames.h"
#include "engine/ui/graphics/Graphic.h"

#include <vector>

namespace Dravik::ZQ {

/// The grid lines of the layout editor: a frame inside every square cell, so that neighbouring cells make lines of
/// twice its width. The mesh is built once, at the first draw; later changes of size or colour are not picked up.
class UIGridRenderer final : public Engine::Graphic {
public:
    UIGridRenderer() : Graphic(false) {}

    float CellWidth() const { return _cellWidth; }
    int CellLengthWidth() const { return _cellLengthWidth; }
    int CellLengthHeight() const { return _cellLengthHeight; }
    const std::vector<uint32_t>& Indices() const { return _indices; }

    void Describe(Schema& schema) override;

protected:
    std::shared_ptr<Engine::Texture> BuildMesh(Engine::UIMesh& mesh, const Engine::Rect& area) override;

private:
    void Build(const Engine::Rect& area);

    static constexpr uint32_t _vertexIndexZero = 0;
    static constexpr uint32_t _vertexIndexOne = 1;
    static constexpr uint32_t _vertexIndexTwo = 2;
    static constexpr uint32_t _vertexIndexThree = 3;
    static constexpr uint32_t _vertexIndexFour = 4;
    static constexpr uint32_t _vertexIndexFive = 5;
    static constexpr uint32_t _vertexIndexSix = 6;
    static constexpr uint32_t _vertexIndexSeven = 7;
    static constexpr uint32_t _vertexCount = 8;

    float _thickness = 10;
    float _cellWidth = 40;
    int _cellLengthWidth = 0;
    int _cellLengthHeight = 0;
    float _width = 0;
    float _height = 0;
    float _distance = 0;
    float _lineThickness = 0;
    std::vector<Engine::UIVertex> _vertexes;
    std::vector<uint32_t> _indices;
    bool _isInit = false;
};

} // namespace Dravik::ZQ
