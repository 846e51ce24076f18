#pragma once
// DrawList: the triangles of one frame, in screen pixels (origin top left,
// y down), grouped into commands by texture and clip rectangle. Producers
// (sprites, lines, particles, the interface toolkit) append in the order
// they must be drawn; the backend draws the commands in order with
// SDL_RenderGeometry. Consecutive appends with the same texture and clip
// share one command, so a producer that keeps to one texture batches itself.
// A command owns a contiguous range of vertices and its indices count from
// the range's start, so the backend hands SDL only that range. Texture
// coordinates are clamped to 0..1 on the way in: SDL refuses a whole call
// when one is outside, and float rounding at a shape's edge produces
// 1.0000001 often enough.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UIVertex.h"

namespace Engine::Render {

// Textures are registered in the TextureRegistry; 0 is the 1 x 1 opaque
// white texture, the default of every untextured graphic.
using TextureId = std::uint32_t;
inline constexpr TextureId kWhiteTexture = 0;

struct DrawCommand {
    TextureId texture = kWhiteTexture;
    std::optional<Rect> clip;  // screen pixels; none: the whole target
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
};

class DrawList {
public:
    // Appends triangles; `indices` refer to `vertices` (0-based, three per
    // triangle). Vertex positions are screen pixels; only x and y are used.
    void Add(TextureId texture, std::span<const UI::UIVertex> vertices, std::span<const std::uint32_t> indices,
             std::optional<Rect> clip = std::nullopt);
    // Two triangles with one colour. Corners in screen pixels, in the order
    // of the texture rectangle's top-left, top-right, bottom-right,
    // bottom-left; `uv` is that rectangle in 0..1 texture coordinates (v
    // down). Any corner order the transform produced (mirrored, turned) is
    // fine: nothing is culled.
    void AddQuad(TextureId texture, const std::array<Vector2, 4>& corners, const Rect& uv, Color32 color,
                 std::optional<Rect> clip = std::nullopt);
    void Clear();

    [[nodiscard]] const std::vector<UI::UIVertex>& vertices() const { return m_vertices; }
    [[nodiscard]] const std::vector<std::uint32_t>& indices() const { return m_indices; }
    [[nodiscard]] const std::vector<DrawCommand>& commands() const { return m_commands; }

private:
    std::vector<UI::UIVertex> m_vertices;
    std::vector<std::uint32_t> m_indices;  // relative to their command's firstVertex
    std::vector<DrawCommand> m_commands;
};

}  // namespace Engine::Render

namespace Engine::Render {

// Something that draws into the frame's list: the world renderer, each
// interface canvas. Registered with the RenderSystem, which calls producers
// in ascending `order` every rendered frame (equal orders: registration
// order). `screenSize` is the render output in pixels.
class IDrawProducer {
public:
    virtual ~IDrawProducer() = default;
    virtual void Draw(DrawList& list, Vector2 screenSize) = 0;
};

}  // namespace Engine::Render
