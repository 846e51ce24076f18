#pragma once
// SpriteRenderer: draws a sprite at its object's transform, tinted by
// `color`. The full 3D rotation is projected orthographically, so a turn
// about y narrows the sprite and a half turn mirrors it. flipX / flipY
// mirror the picture about the pivot without touching the transform.
// Without a sprite nothing is drawn.

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Engine::Render {

class SpriteRenderer final : public Renderer {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::shared_ptr<const Sprite> sprite, Color color = Color::white())
        : m_sprite(std::move(sprite)), m_color(color) {}

    [[nodiscard]] const std::shared_ptr<const Sprite>& sprite() const { return m_sprite; }
    void sprite(std::shared_ptr<const Sprite> value) { m_sprite = std::move(value); }
    [[nodiscard]] Color color() const { return m_color; }
    void color(Color value) { m_color = value; }
    [[nodiscard]] bool flipX() const { return m_flipX; }
    void flipX(bool value) { m_flipX = value; }
    [[nodiscard]] bool flipY() const { return m_flipY; }
    void flipY(bool value) { m_flipY = value; }

protected:
    void Emit(DrawList& list, const CameraView& view) override;

private:
    std::shared_ptr<const Sprite> m_sprite;
    Color m_color = Color::white();
    bool m_flipX = false;
    bool m_flipY = false;
};

}  // namespace Engine::Render
