/*
 * Generates the geometry of simple shapes, one unit in size and centred on the origin. OnLoaded
 * clears the mesh and rebuilds it from Kind, Segments and Hole, whether the shape was loaded or
 * made by Create. Flat faces come from AddFace and AddGrid; whatever is round is an outline swept
 * about Y by AddLathe, which AddCap also uses. Most helpers append to what is there, so a shape
 * can be put together from several calls.
 */
#include "engine/render/model/Shape.h"

#include "engine/assets/Schema.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Dravik::Engine {
namespace {

constexpr float kHalf = 0.5f;

/// A point of an outline that is turned about Y; x is the distance from the axis.
struct ProfilePoint {
    Vec2 Position;
    Vec2 Normal;
};

// Expects a unit normal along an axis. The other axis serves as `up` for vertical normals, where
// the cross product with kUp would be zero. Both `up` and `right` are half a unit long, which
// gives a face of one unit.
void AddFace(Mesh& mesh, const Vec3& center, const Vec3& normal) {
    const Vec3 up = (normal.y == 0 ? kUp : kForward) * kHalf;
    const Vec3 right = Cross(normal, up);
    mesh.AddQuad({center - right - up, center - right + up, center + right + up, center + right - up},
                 {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}, Color::White);
    // The resize fills in new entries only, so earlier faces keep their normals and a cube keeps
    // its hard edges.
    mesh.EditNormals().resize(mesh.VertexCount(), normal);
}

// Expects an empty mesh, as its indices count from vertex 0. With 2 segments there are 3 * 3
// vertices and 4 cells; the first cell is made of the triangles 0, 3, 4 and 0, 4, 1.
void AddGrid(Mesh& mesh, int segments) {
    const auto side = static_cast<uint32_t>(segments + 1);
    for (uint32_t row = 0; row < side; ++row) {
        for (uint32_t column = 0; column < side; ++column) {
            const Vec2 uv(static_cast<float>(column) / static_cast<float>(segments),
                          static_cast<float>(row) / static_cast<float>(segments));
            mesh.EditPositions().emplace_back(uv.x - kHalf, 0, uv.y - kHalf);
            mesh.EditUvs().push_back(uv);
        }
    }
    mesh.EditNormals().resize(mesh.VertexCount(), kUp);
    mesh.EditColors().resize(mesh.VertexCount(), Color::White);
    for (uint32_t row = 0; row + 1 < side; ++row) {
        for (uint32_t column = 0; column + 1 < side; ++column) {
            const uint32_t nearLeft = row * side + column, farLeft = nearLeft + side;
            mesh.EditIndices().insert(mesh.Indices().end(),
                                      {nearLeft, farLeft, farLeft + 1, nearLeft, farLeft + 1, nearLeft + 1});
        }
    }
}

/// The outline runs from the top outwards and down.
void AddLathe(Mesh& mesh, const std::vector<ProfilePoint>& outline, int segments) {
    // The outline needs at least two points, because v is divided by rows - 1.
    const auto rows = static_cast<uint32_t>(outline.size());
    // Runs one column past the last segment. That column lies on the first one but has u = 1
    // instead of 0, so the texture does not run backwards across the seam.
    for (int segment = 0; segment <= segments; ++segment) {
        const float u = static_cast<float>(segment) / static_cast<float>(segments);
        const Vec3 outwards(std::cos(u * 2 * kPi), 0, std::sin(u * 2 * kPi));
        for (uint32_t row = 0; row < rows; ++row) {
            const auto vertex = static_cast<uint32_t>(mesh.VertexCount());
            mesh.EditPositions().push_back(outwards * outline[row].Position.x + kUp * outline[row].Position.y);
            mesh.EditNormals().push_back(outwards * outline[row].Normal.x + kUp * outline[row].Normal.y);
            mesh.EditUvs().emplace_back(u, 1 - static_cast<float>(row) / static_cast<float>(rows - 1));
            if (segment == 0 || row == 0)
                continue;
            std::vector<uint32_t>& indices = mesh.EditIndices();
            // Each cell joins this column to the previous one, which lies `rows` vertices back.
            // Where a row is on the axis, its two corners coincide and one of the triangles has no
            // area, so it is left out. A sphere thus has single triangles at its poles.
            if (outline[row - 1].Position.x > 0)
                indices.insert(indices.end(), {vertex - rows, vertex - rows - 1, vertex - 1});
            if (outline[row].Position.x > 0)
                indices.insert(indices.end(), {vertex - rows, vertex - 1, vertex});
        }
    }
}

void AddCap(Mesh& mesh, float height, float facing, int segments) {
    const size_t first = mesh.VertexCount();
    const ProfilePoint center{{0, height}, {0, facing}};
    const ProfilePoint rim{{kHalf, height}, {0, facing}};
    // The outline is reversed for a cap that faces down, which reverses the winding of its
    // triangles too.
    AddLathe(mesh, facing > 0 ? std::vector{center, rim} : std::vector{rim, center}, segments);
    // Replaces the lathe's coordinates by a flat projection from above: the rim point at x = 0.5,
    // z = 0 gets (1, 0.5). Starting at `first` spares the parts that were added before.
    for (size_t vertex = first; vertex < mesh.VertexCount(); ++vertex)
        mesh.EditUvs()[vertex] = ToXZ(mesh.Positions()[vertex]) + kHalf;
}

std::vector<ProfilePoint> HalfCircle(int steps) {
    std::vector<ProfilePoint> outline;
    for (int step = 0; step <= steps; ++step) {
        const float angle = kPi * static_cast<float>(step) / static_cast<float>(steps);
        // The sine of a rounded pi is not exactly 0. Setting it at the last step puts the bottom
        // point on the axis, where AddLathe tests for it.
        const Vec2 normal(step == steps ? 0 : std::sin(angle), std::cos(angle));
        outline.push_back({normal * kHalf, normal});
    }
    return outline;
}

} // namespace

std::shared_ptr<Mesh> Shape::Create(ShapeKind kind) {
    auto shape = std::make_shared<Shape>();
    shape->Kind = kind;
    // Nothing is loaded here, so the geometry has to be built by hand once Kind is set.
    shape->OnLoaded();
    return shape;
}

void Shape::Describe(Schema& schema) {
    schema("Kind", Kind)("Segments", Segments)("Hole", Hole);
}

void Shape::OnLoaded() {
    Clear();
    // Four is the least for round shapes: the sphere halves it, and 2 steps still give an outline
    // of 3 points. The grid has a limit of its own and may go down to 1.
    const int segments = std::clamp(Segments, 4, 256);
    // The side of the cone runs by (0.5, -1), and (1, 0.5) is at right angles to it: 0.5 - 0.5 =
    // 0.
    const Vec2 slant = Normalized(Vec2(1, kHalf));
    switch (Kind) {
    case ShapeKind::Quad: AddFace(*this, Vec3(0), -kForward); break;
    case ShapeKind::Plane: AddFace(*this, Vec3(0), kUp); break;
    case ShapeKind::Grid: AddGrid(*this, std::clamp(Segments, 1, 256)); break;
    case ShapeKind::Disc: AddCap(*this, 0, 1, segments); break;
    case ShapeKind::Sphere: AddLathe(*this, HalfCircle(segments / 2), segments); break;
    case ShapeKind::Ring:
        // Hole is a share of the outer radius: 0.5 puts the inner edge at 0.25.
        AddLathe(*this, {{{kHalf * Hole, 0}, {0, 1}}, {{kHalf, 0}, {0, 1}}}, segments);
        // The lathe gives its first row v = 1, which here is the inner edge. Flipped, v grows from
        // 0 inside to 1 outside.
        for (Vec2& uv : EditUvs())
            uv.y = 1 - uv.y;
        break;
    case ShapeKind::Cube:
        for (const Vec3& normal : {kRight, -kRight, kUp, -kUp, kForward, -kForward})
            AddFace(*this, normal * kHalf, normal);
        break;
    case ShapeKind::Cylinder:
        // Caps and side do not share vertices, since their normals differ along the rim.
        AddCap(*this, kHalf, 1, segments);
        AddLathe(*this, {{{kHalf, kHalf}, {1, 0}}, {{kHalf, -kHalf}, {1, 0}}}, segments);
        AddCap(*this, -kHalf, -1, segments);
        break;
    case ShapeKind::Cone:
        AddLathe(*this, {{{0, kHalf}, slant}, {{kHalf, -kHalf}, slant}}, segments);
        AddCap(*this, -kHalf, -1, segments);
        break;
    }
}

} // namespace Dravik::Engine
