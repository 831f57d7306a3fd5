/*
 * Turns draw requests into OpenGL calls, keeping target, viewport, scissor and viewpoint as
 * members so that they can be put back after a detour. A renderer is split into sub-meshes, each
 * sub-mesh into shader passes, and each pass picks a program, gathers its values and issues one
 * draw. Between calls the current target stays bound for both reading and drawing, which the
 * copying methods rely on and restore. The screen size has to be known before a target is set,
 * because the default viewport comes from it.
 */
#include "engine/render/Painter.h"

#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GlState.h"
#include "engine/render/lighting/BakedLighting.h"
#include "engine/render/pipeline/ShadowMap.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/shading/Material.h"
#include "engine/render/shading/Shader.h"

#include <epoxy/gl.h>
#include <glm/ext/matrix_clip_space.hpp>

#include <array>
#include <utility>

namespace Dravik::Engine {
namespace {

const PropertyId kObjectToWorld = "_ObjectToWorld";
const PropertyId kView = "_View";
const PropertyId kProjection = "_Projection";
const PropertyId kViewProjection = "_ViewProjection";
const PropertyId kCameraPosition = "_CameraPosition";
const PropertyId kViewportRect = "_Viewport";
const PropertyId kMainTex = "_MainTex";
const PropertyId kMainTexelSize = "_MainTex_TexelSize";

// Rounds the edges and not the size, so neighbouring rectangles share an edge without gap or
// overlap. A left edge of 0.6 and a right edge of 11.2 become 1 and 11, a width of 10, though the
// exact width of 10.6 would round to 11.
struct PixelBox {
    GLint Left, Bottom, Right, Top;

    explicit PixelBox(const Rect& rect)
        : Left(RoundToInt(rect.X)), Bottom(RoundToInt(rect.Y)), Right(RoundToInt(rect.XMax())),
          Top(RoundToInt(rect.YMax())) {}

    // OpenGL rejects negative sizes, so an inverted rectangle counts as empty.
    GLsizei Width() const { return std::max(Right - Left, 0); }
    GLsizei Height() const { return std::max(Top - Bottom, 0); }
};

Rect WholeRect(int width, int height) {
    return {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

// One flipped axis gives a negative determinant; two flipped axes are a plain rotation and give a
// positive one.
bool IsMirroring(const Mat4& matrix) {
    return glm::determinant(Mat3(matrix)) < 0;
}

// Copies between whatever the caller has bound for reading and for drawing. Depth and stencil may
// only be copied with nearest filtering, and equal sizes need no blending.
void CopyFramebuffer(const PixelBox& from, const PixelBox& to, bool depth) {
    const bool isSameSize = from.Width() == to.Width() && from.Height() == to.Height();
    glBlitFramebuffer(from.Left, from.Bottom, from.Right, from.Top, to.Left, to.Bottom, to.Right, to.Top,
                      depth ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : GL_COLOR_BUFFER_BIT,
                      depth || isSameSize ? GL_NEAREST : GL_LINEAR);
}

} // namespace

// For a width of 800, x = 0 lands on -1, 200 on -0.5 and 800 on 1.
Viewpoint Viewpoint::Pixels(float width, float height, float depth) {
    return {Mat4(1), glm::orthoLH_NO(0.0f, width, 0.0f, height, -depth, depth)};
}

Painter::Painter()
    : _state(std::make_unique<GlState>()), _fullScreenTriangle(std::make_unique<Mesh>()),
      _builtIns(std::make_unique<PropertyBlock>()) {
    GpuHandle::AbandonAll();
    // One oversized triangle covers the -1 to 1 square without a diagonal seam. Its texture
    // coordinates run to 2, so they reach exactly 1 at the edge of the visible part.
    _fullScreenTriangle->EditPositions() = {{-1, -1, 0}, {-1, 3, 0}, {3, -1, 0}};
    _fullScreenTriangle->EditUvs() = {{0, 0}, {0, 2}, {2, 0}};
    _fullScreenTriangle->EditIndices() = {0, 1, 2};
    BeginFrame(1, 1);
}

// The body runs before the members are destroyed, so the full-screen triangle still exists at this
// point.
Painter::~Painter() {
    GpuHandle::AbandonAll();
}

// Draw values, the shadow switch and the near-eye switch are not reset and carry over from the
// frame before.
void Painter::BeginFrame(int screenWidth, int screenHeight) {
    _screenWidth = screenWidth;
    _screenHeight = screenHeight;
    Statistics = {};
    SetTarget(nullptr);
    SetViewpoint({});
    ForgetDeviceState();
}

void Painter::ForgetDeviceState() {
    _state->Reset();
    Mesh::SetMissingStreamDefaults();
    BindTarget();
    SetViewport(_viewport);
    SetScissor(_scissor);
}

void Painter::SetTarget(std::shared_ptr<RenderTexture> target) {
    _target = std::move(target);
    BindTarget();
    // Has to follow the assignment above, as the size is that of the new target.
    SetViewport(WholeRect(TargetWidth(), TargetHeight()));
    SetScissor(std::nullopt);
}

// The target goes first because setting it resets the viewport. A scissor is not part of an area,
// so it is gone after coming back.
void Painter::SetArea(const PaintArea& area) {
    SetTarget(area.Target);
    SetViewport(area.Viewport);
}

void Painter::BindTarget() const {
    if (_target)
        _target->BindFramebuffer(GL_FRAMEBUFFER);
    else
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

int Painter::TargetWidth() const {
    return _target ? _target->Width() : _screenWidth;
}

int Painter::TargetHeight() const {
    return _target ? _target->Height() : _screenHeight;
}

void Painter::SetViewport(const Rect& pixels) {
    _viewport = pixels;
    const PixelBox box(pixels);
    glViewport(box.Left, box.Bottom, box.Width(), box.Height());
    // Shaders get the exact rectangle, while the device gets whole pixels.
    _builtIns->SetVector(kViewportRect, Vec4(pixels.X, pixels.Y, pixels.Width, pixels.Height));
}

void Painter::SetScissor(std::optional<Rect> pixels) {
    // Remembered so that Clear and ForgetDeviceState can put it back.
    _scissor = pixels;
    if (!pixels) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const PixelBox box(*pixels);
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.Left, box.Bottom, box.Width(), box.Height());
}

void Painter::SetViewpoint(const Viewpoint& viewpoint) {
    _viewpoint = viewpoint;
    // The inverse of the view matrix places the eye in the world; its translation is the camera
    // position.
    _eyeToWorld = Inverse(viewpoint.View);
    _isViewMirrored = IsMirroring(viewpoint.View);
    _builtIns->SetMatrix(kView, viewpoint.View);
    _builtIns->SetMatrix(kProjection, viewpoint.Projection);
    _builtIns->SetMatrix(kViewProjection, viewpoint.Projection * viewpoint.View);
    _builtIns->SetVector(kCameraPosition, PositionOf(_eyeToWorld));
}

void Painter::Clear(std::optional<Color> color, bool depth) {
    // A clear obeys the write masks, so a mask left by an earlier draw would keep old values in
    // place.
    _state->AllowAllWrites();
    if (color)
        glClearColor(color->R, color->G, color->B, color->A);
    // A clear of the whole target is much cheaper without the scissor.
    if (_viewport != WholeRect(TargetWidth(), TargetHeight())) {
        // OpenGL's viewport does not limit clears, so the scissor stands in for it here and the
        // caller's own is restored at the end.
        const PixelBox box(_viewport);
        glEnable(GL_SCISSOR_TEST);
        glScissor(box.Left, box.Bottom, box.Width(), box.Height());
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
    SetScissor(_scissor);
}

// Skips empty and nonexistent sub-meshes before touching the device. A mesh that does not fit its
// vertices throws from Bind.
void Painter::Draw(const Mesh& mesh, int subMesh, const Mat4& objectToWorld, const Material& material,
                   const PropertyBlock* overrides, int pass) {
    const Shader* shader = material.GetShader().get();
    if (!shader || !shader->IsDrawn() || mesh.IndicesOf(subMesh).empty())
        return;

    mesh.Bind();
    _builtIns->SetMatrix(kObjectToWorld, objectToWorld);
    // A mirrored object in a mirrored view is the right way round again, so only a difference
    // between the two swaps the faces.
    const bool mirrored = IsMirroring(objectToWorld) != _isViewMirrored;
    for (int index = 0; index < shader->PassCount(); ++index) {
        if (pass == kAllPasses || pass == index)
            DrawPass(mesh, subMesh, material, overrides, index, mirrored);
    }
}

void Painter::DrawPass(const Mesh& mesh, int subMesh, const Material& material, const PropertyBlock* overrides,
                       int pass, bool mirrored) {
    const Shader& shader = *material.GetShader();
    const auto baked = _drawValues ? BakedLighting::KeywordsOf(*_drawValues) : std::array<std::string_view, 2>();
    const std::array<std::string_view, 3> added{_isNearEye ? Shader::kNearEyeKeyword : std::string_view(), baked[0],
                                                baked[1]};
    GlProgram* program =
        shader.ProgramFor(pass, material.Keywords, _receivesShadows ? std::string_view() : ShadowMap::kKeyword, added);
    // A pass without a program is left out and does not count in the statistics.
    if (!program)
        return;
    glUseProgram(program->Name());
    // Counts only real switches: programs A, A, B after another one add 2.
    Statistics.ProgramChanges += std::exchange(_lastProgram, program) != program;

    // Earlier blocks win over later ones, which gives overrides precedence over draw values and
    // those over the material. Null entries stand for blocks that this draw does not have.
    const std::array<const PropertyBlock*, 6> properties{
        _builtIns.get(), overrides, _drawValues, &material, &shader.Source().Defaults, &Shader::Globals()};
    program->Apply(properties);
    _state->Apply(shader.Source().Passes[static_cast<size_t>(pass)].State, properties, mirrored);

    const std::span<const uint32_t> indices = mesh.IndicesOf(subMesh);
    // With an index buffer bound, the draw call takes an offset in bytes: a sub-mesh that starts
    // at index 6 begins at byte 24.
    const auto offset = static_cast<uintptr_t>(indices.data() - mesh.Indices().data()) * sizeof(uint32_t);
    const bool isLines = mesh.Topology == MeshTopology::Lines;
    glDrawElements(isLines ? GL_LINES : GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(offset));
    ++Statistics.Draws;
    Statistics.Triangles += isLines ? 0 : static_cast<int>(indices.size() / 3);
}

void Painter::Draw(Renderer& renderer, const Material* replacement, int pass) {
    const Geometry geometry = renderer.GeometryFor(_eyeToWorld);
    if (!geometry.Shape)
        return;
    const auto& materials = renderer.SharedMaterials();
    // Without a replacement the materials set the number of draws, and an empty slot draws
    // nothing. With one, each sub-mesh is drawn once, however many materials the renderer has.
    const int count = replacement ? geometry.Shape->SubMeshCount() : static_cast<int>(materials.size());
    for (int slot = 0; slot < count; ++slot) {
        if (const Material* material = replacement ? replacement : materials[static_cast<size_t>(slot)].get()) {
            Draw(*geometry.Shape, geometry.SubMeshFor(slot), geometry.ObjectToWorld, *material, &renderer.Overrides,
                 pass);
        }
    }
}

void Painter::DrawFullScreen(std::shared_ptr<Texture> source, const Material& material, int pass) {
    PropertyBlock input;
    if (source) {
        const Vec2 size(source->Width(), source->Height());
        // A source of 256 by 128 gives (1/256, 1/128, 256, 128).
        input.SetVector(kMainTexelSize, Vec4(1.0f / size, size));
        input.SetTexture(kMainTex, std::move(source));
    }
    // The triangle is drawn in clip space, but a pass that reconstructs the scene (the height fog) marches from the
    // eye, so the camera position stays that of the viewpoint in force.
    const Viewpoint viewpoint = _viewpoint;
    const Vec3 eye = PositionOf(_eyeToWorld);
    // The identity viewpoint passes the triangle's corners through unchanged and is not mirrored,
    // so its front face stays in front.
    SetViewpoint({});
    _builtIns->SetVector(kCameraPosition, eye);
    Draw(*_fullScreenTriangle, 0, Mat4(1), material, &input, pass);
    // Also brings back the matrices and the mirroring that belong to the saved viewpoint.
    SetViewpoint(viewpoint);
}

// The viewport becomes all of the destination and any scissor is dropped; neither is restored
// afterwards.
void Painter::Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> destination,
                   const Material& material, int pass) {
    SetTarget(std::move(destination));
    DrawFullScreen(std::move(source), material, pass);
}

void Painter::CopyViewportTo(const RenderTexture& destination) {
    // Only the drawing side moves, so the current target remains the one that is read.
    destination.BindFramebuffer(GL_DRAW_FRAMEBUFFER);
    CopyFramebuffer(PixelBox(_viewport), PixelBox(WholeRect(destination.Width(), destination.Height())),
                    destination.IsDepthOnly());
    BindTarget();
}

// The reverse direction: the current target stays bound for drawing. Only colour is copied, even
// from a source that has depth.
void Painter::CopyToViewport(const RenderTexture& source) {
    source.BindFramebuffer(GL_READ_FRAMEBUFFER);
    CopyFramebuffer(PixelBox(WholeRect(source.Width(), source.Height())), PixelBox(_viewport), false);
    BindTarget();
}

std::shared_ptr<Texture> Painter::ReadPixels() {
    const PixelBox box(_viewport);
    // Only an eight-bit target is sure to be readable as bytes.
    const auto copy = RenderTexture::Temporary({box.Width(), box.Height()});
    CopyViewportTo(*copy);
    // CopyViewportTo has bound the painter's target again, so the copy must be bound for reading
    // here. It has the viewport's size, so the pixels arrive unscaled.
    copy->BindFramebuffer(GL_READ_FRAMEBUFFER);
    std::vector<uint8_t> pixels(static_cast<size_t>(box.Width() * box.Height()) * Texture::kBytesPerPixel);
    glReadPixels(0, 0, box.Width(), box.Height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    BindTarget();

    // The screen shows its colours whatever its alpha channel holds.
    if (!_target) {
        for (size_t alpha = 3; alpha < pixels.size(); alpha += Texture::kBytesPerPixel)
            pixels[alpha] = 255;
    }
    return std::make_shared<Texture>(box.Width(), box.Height(), std::move(pixels));
}

} // namespace Dravik::Engine
