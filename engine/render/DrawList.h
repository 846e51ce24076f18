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
// 1.0000001 often enough. An image that lives on an atlas page (see
// TextureRegistry) is drawn from its page: the command names the page and
// the coordinates move into the image's rectangle there, so appends of
// different images on one page still share a command.
//
// An append whose every vertex is fully transparent is dropped, and so is
// each triangle of an append whose three corners are: every command
// blends, so they would leave the target as it was.
//
// With a visible area set, nothing beyond it reaches the backend: an
// append that lies wholly outside (or has a position that is not a number)
// is dropped, and the triangles of one that reaches across the area's edge
// are cut to it. Offscreen geometry costs the backend for nothing, and
// SDL's software renderer reads past a texture's end, or crashes, when it
// rasterises textured triangles that stick out beyond the target's sides.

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
    // fine: no face is culled for its winding.
    void AddQuad(TextureId texture, const std::array<Vector2, 4>& corners, const Rect& uv, Color32 color,
                 std::optional<Rect> clip = std::nullopt);
    // Empties the list; the visible area stays.
    void Clear();
    // Screen pixels; none (the default): nothing is dropped.
    void visibleArea(std::optional<Rect> area) { m_visibleArea = area; }

    [[nodiscard]] const std::vector<UI::UIVertex>& vertices() const { return m_vertices; }
    [[nodiscard]] const std::vector<std::uint32_t>& indices() const { return m_indices; }
    [[nodiscard]] const std::vector<DrawCommand>& commands() const { return m_commands; }

private:
    void AddClipped(TextureId texture, std::span<const UI::UIVertex> vertices, std::span<const std::uint32_t> indices,
                    std::optional<Rect> clip);
    void Append(TextureId texture, std::span<const UI::UIVertex> vertices, std::span<const std::uint32_t> indices,
                std::optional<Rect> clip);

    std::vector<UI::UIVertex> m_vertices;
    std::vector<std::uint32_t> m_indices;  // relative to their command's firstVertex
    std::vector<DrawCommand> m_commands;
    std::optional<Rect> m_visibleArea;
    // Scratch of AddClipped, kept to reuse its storage.
    std::vector<UI::UIVertex> m_clippedVertices;
    std::vector<std::uint32_t> m_clippedIndices;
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
