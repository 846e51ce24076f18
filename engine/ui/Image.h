#pragma once
// Image: a sprite (or plain colour) in a rectangle, optionally filled in
// part, as a progress bar or a radial timer.
//
// Simple draws the sprite over the rectangle. Filled draws the part given
// by fillAmount (0..1): Horizontal from the left or right edge, Vertical
// from the bottom or top edge, Radial360 as a sector around the centre
// starting at the bottom, right, top or left edge's middle and turning
// clockwise or not. preserveAspect fits the sprite's shape into the
// rectangle (placed by the pivot) instead of stretching it. The vertices
// carry color(); without a sprite the image is a plain rectangle in color().
//
// For layout it prefers the sprite's size in pixels (0 without a sprite).

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/tween/Tweenable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace Engine::UI {

class Image : public Graphic, public ILayoutElement, public IFillTweenable {
public:
    enum class Type : int { Simple = 0, Filled = 1 };
    enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial360 = 2 };
    // fillOrigin values per method.
    enum class OriginHorizontal : int { Left = 0, Right = 1 };
    enum class OriginVertical : int { Bottom = 0, Top = 1 };
    enum class Origin360 : int { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    [[nodiscard]] const std::shared_ptr<const Render::Sprite>& sprite() const { return m_sprite; }
    void sprite(std::shared_ptr<const Render::Sprite> value);
    [[nodiscard]] Type type() const { return m_type; }
    void type(Type value);
    [[nodiscard]] FillMethod fillMethod() const { return m_fillMethod; }
    void fillMethod(FillMethod value);
    [[nodiscard]] float fillAmount() const { return m_fillAmount; }
    // Clamped to 0..1.
    void fillAmount(float value);
    // One of the Origin* values of the fill method, as an int.
    [[nodiscard]] int fillOrigin() const { return m_fillOrigin; }
    void fillOrigin(int value);
    [[nodiscard]] bool fillClockwise() const { return m_fillClockwise; }
    void fillClockwise(bool value);
    [[nodiscard]] bool preserveAspect() const { return m_preserveAspect; }
    void preserveAspect(bool value);

    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    [[nodiscard]] Render::TextureId mainTexture() const override;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    [[nodiscard]] float minWidth() const override { return 0.0f; }
    [[nodiscard]] float preferredWidth() const override;
    [[nodiscard]] float flexibleWidth() const override { return -1.0f; }
    [[nodiscard]] float minHeight() const override { return 0.0f; }
    [[nodiscard]] float preferredHeight() const override;
    [[nodiscard]] float flexibleHeight() const override { return -1.0f; }
    [[nodiscard]] int layoutPriority() const override { return 0; }

    [[nodiscard]] float TweenFill() const override { return fillAmount(); }
    void TweenFill(float value) override { fillAmount(value); }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    [[nodiscard]] Rect DrawingRect() const;

    std::shared_ptr<const Render::Sprite> m_sprite;
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    float m_fillAmount = 1.0f;
    int m_fillOrigin = 0;
    bool m_fillClockwise = true;
    bool m_preserveAspect = false;
};

}  // namespace Engine::UI
