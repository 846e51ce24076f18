#include "content/InterfaceParts.h"

#include <utility>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "polygons/ProceduralPolygon.h"
#include "safearea/SafeAreaContainer.h"

namespace Content::InterfaceParts {
namespace {

// A 1080 x 2340 phone is as wide as this but 1.22 times as tall, so the smaller ratio, the
// width's, gives a scale of 1 and a canvas 2340 units high.
constexpr Engine::Vector2 kReferenceResolution{1080.0f, 1920.0f};
// Arcs of interface panels are cut every 3 units: the default 10 would
// show facets on corners this large.
constexpr float kUnitsPerArcVertex = 3.0f;
// A quarter arc is about 1.57 radii long, so a corner of radius 28 takes about 15 steps of 3
// units; this cap takes over from a radius of about 46.
constexpr int kMaxVerticesPerCorner = 24;

}  // namespace

void MakeScreenCanvas(Engine::GameObject& object, int sortingOrder) {
    auto& scaler = object.AddComponent<Engine::UI::CanvasScaler>();
    scaler.uiScaleMode(Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.referenceResolution(kReferenceResolution);
    // Tall phones fit by width, as the layout is made; a device on its side by height.
    scaler.screenMatchMode(Engine::UI::CanvasScaler::ScreenMatchMode::Expand);
    object.AddComponent<Engine::UI::Canvas>().sortingOrder(sortingOrder);
}

Engine::GameObject& Stretched(Engine::GameObject& parent, std::string name) {
    Engine::GameObject& object = parent.scene().CreateGameObject(std::move(name), &parent.transform());
    auto& rect = Engine::UI::RectTransform::Of(object);
    rect.anchorMin({0.0f, 0.0f});
    rect.anchorMax({1.0f, 1.0f});
    // The size is relative to the span between the anchors, so zero means exactly the parent's
    // size, also after the parent changes.
    rect.sizeDelta({0.0f, 0.0f});
    return object;
}

void KeepSafe(Engine::GameObject& object) {
    auto& container = object.AddComponent<QModules::SafeArea::SafeAreaContainer>();
    container.hasLeftSafeArea(true);
    container.hasRightSafeArea(true);
    container.hasBottomSafeArea(true);
    container.hasTopSafeArea(true);
}

Engine::GameObject& SafeArea(Engine::GameObject& parent) {
    Engine::GameObject& object = Stretched(parent, "SafeArea");
    KeepSafe(object);
    return object;
}

Engine::GameObject& Placed(Engine::GameObject& parent, std::string name, Engine::Vector2 anchor,
                           Engine::Vector2 size, Engine::Vector2 offset) {
    Engine::GameObject& object = parent.scene().CreateGameObject(std::move(name), &parent.transform());
    auto& rect = Engine::UI::RectTransform::Of(object);
    rect.anchorMin(anchor);
    rect.anchorMax(anchor);
    // Sharing one point for anchor and pivot makes offsets start at the matching corner: with {1,
    // 1} and {-40, -300} the child's top right corner lies 40 left of and 300 below its parent's.
    rect.pivot(anchor);
    rect.sizeDelta(size);
    rect.anchoredPosition(offset);
    return object;
}

Engine::UI::Text& Label(Engine::GameObject& object, std::string text, int fontSize) {
    auto& label = object.AddComponent<Engine::UI::Text>();
    label.text(std::move(text));
    label.fontSize(fontSize);
    label.alignment(Engine::UI::TextAnchor::MiddleCenter);
    label.color(kTextColor);
    // Labels never take a press from the control under them.
    label.raycastTarget(false);
    return label;
}

QModules::ProceduralPolygons::VerticesSettings PanelVertices() {
    return QModules::ProceduralPolygons::VerticesSettings::Custom(kUnitsPerArcVertex, kMaxVerticesPerCorner);
}

QModules::ProceduralPolygons::ProceduralPolygon& StyledPanel(Engine::GameObject& object) {
    namespace Polygons = QModules::ProceduralPolygons;
    auto& panel = object.AddComponent<Polygons::ProceduralPolygon>();
    panel.SetBodySettings(Polygons::BodySettings::WithoutBody());
    panel.SetStrokeSettings(Polygons::StrokeSettings::WithoutStroke());
    panel.SetVerticesSettings(PanelVertices());
    panel.raycastTarget(true);
    return panel;
}

}  // namespace Content::InterfaceParts
