/*
 * Turns the sprite into one tinted quad: corners are laid out around the pivot, mirrored, moved by
 * the transform, projected by the view and added to the draw list.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/LocalToWorld.h"

namespace Engine::Render {

void SpriteRenderer::Emit(DrawList& list, const CameraView& view) {
    if (!m_sprite) return;
    const Vector2 size = m_sprite->size();
    // Local corners relative to the pivot, y up: top-left, top-right,
    // bottom-right, bottom-left of the picture.
    const float left = -m_sprite->pivot.x * size.x;
    // A 2 by 1 sprite with pivot (0.5, 0) gets left -1 and bottom 0.
    const float bottom = -m_sprite->pivot.y * size.y;
    const float mirrorX = m_flipX ? -1.0f : 1.0f;
    const float mirrorY = m_flipY ? -1.0f : 1.0f;
    const Vector2 local[4] = {{left, bottom + size.y}, {left + size.x, bottom + size.y}, {left + size.x, bottom}, {left, bottom}};
    std::array<Vector2, 4> corners;
    const LocalToWorld toWorld(transform());
    for (int i = 0; i < 4; ++i) {
        // Mirroring comes before the transform because the pivot is the origin only in local
        // space.
        corners[i] = view.WorldToDrawList(toWorld.Apply({local[i].x * mirrorX, local[i].y * mirrorY, 0.0f}));
    }
    list.AddQuad(m_sprite->texture, corners, m_sprite->uv, Color32::From(m_color));
}

}  // namespace Engine::Render
