#pragma once
// The interfaces of the automatic layout (see LayoutRebuilder).
//
// ILayoutElement: a component that states the sizes its rectangle would
// like: min, preferred and flexible (the share of space left over), per
// axis. A negative value states nothing. When several elements on one
// object state a value, the highest layoutPriority wins, the largest value
// among equals. CalculateLayoutInput* is called before the sizes are read,
// children before parents, horizontal pass first.
//
// ILayoutController: a component that sets rectangles from those sizes,
// parents before children: ILayoutSelfController sets its own rectangle
// (before the other controllers on its object), ILayoutGroup its children's.
//
// ILayoutIgnorer: a child whose ignoreLayout() is true is left alone by the
// layout group above it.

namespace Engine::UI {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    [[nodiscard]] virtual float minWidth() const = 0;
    [[nodiscard]] virtual float preferredWidth() const = 0;
    [[nodiscard]] virtual float flexibleWidth() const = 0;
    [[nodiscard]] virtual float minHeight() const = 0;
    [[nodiscard]] virtual float preferredHeight() const = 0;
    [[nodiscard]] virtual float flexibleHeight() const = 0;
    [[nodiscard]] virtual int layoutPriority() const = 0;
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

class ILayoutGroup : public ILayoutController {};

class ILayoutSelfController : public ILayoutController {};

class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    [[nodiscard]] virtual bool ignoreLayout() const = 0;
};

}  // namespace Engine::UI
