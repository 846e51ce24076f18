/*
 * Keeps one entry per popup name and moves it through shown, hiding and gone. Show builds a
 * dimming layer under this object and the popup under that layer, and the entry refers to both
 * only weakly; Hide marks the entry and leaves the destruction to the end of the zoom-out. Show,
 * Hide, IsShown and Find share the test in Shown, so a popup that is hiding or was destroyed from
 * outside counts as absent for all four.
 */
#include "game/progression/PopupPack.h"

#include <algorithm>
#include <stdexcept>

#include "app/ui/Animation.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace GameTemplate::Scripts::LevelUp {
namespace {

using GameTemplate::UI::Animation;

void FillParent(Engine::GameObject& object) {
    auto& rect = Engine::UI::RectTransform::Of(object);
    // With the anchors on the parent's corners, sizeDelta is the difference from the parent's
    // size, so zero makes the layer as large as its parent.
    rect.anchorMin({0.0f, 0.0f});
    rect.anchorMax({1.0f, 1.0f});
    rect.sizeDelta({0.0f, 0.0f});
}

}  // namespace

PopupPack::PopupPack(PopupPackDef def) : _duration(def.duration), _dimmingColor(def.dimmingColor) {
    for (auto& [name, popupTemplate] : def.popups) {
        // A repeated name replaces the template in the entry already made, so names stay unique
        // and FindEntry's first match is the only one.
        if (Entry* existing = FindEntry(name)) {
            existing->popupTemplate = std::move(popupTemplate);
        } else {
            _popups.push_back({std::move(name), std::move(popupTemplate), {}, {}, false});
        }
    }
}

PopupPack::Entry* PopupPack::FindEntry(std::string_view name) {
    const auto it = std::ranges::find(_popups, name, &Entry::name);
    return it == _popups.end() ? nullptr : &*it;
}

const PopupPack::Entry* PopupPack::FindEntry(std::string_view name) const {
    const auto it = std::ranges::find(_popups, name, &Entry::name);
    return it == _popups.end() ? nullptr : &*it;
}

bool PopupPack::Shown(const Entry& entry) {
    const Engine::GameObject* popup = entry.popup.get();
    // An object whose destruction is already requested may still be reachable through the
    // reference, so the pending flag is tested as well.
    return popup != nullptr && !popup->IsDestroyPending() && !entry.hiding;
}

void PopupPack::Show(std::string_view name) {
    Entry* entry = FindEntry(name);
    if (entry == nullptr || !entry->popupTemplate) {
        throw std::invalid_argument("No popup is registered under the name '" + std::string(name) + "'");
    }
    if (Shown(*entry)) return;

    // A copy still hiding finishes on its own; its objects are no longer ours.
    Engine::GameObject& screen = gameObject().scene().CreateGameObject(entry->name + "Screen", &transform());
    FillParent(screen);
    screen.AddComponent<Engine::UI::CanvasGroup>();
    auto& dimming = screen.AddComponent<Engine::UI::Image>();
    Engine::GameObject& popup = entry->popupTemplate->Instantiate(screen.transform());
    entry->screen = screen;
    entry->popup = popup;
    entry->hiding = false;

    Animation::FadeColor(dimming, {_dimmingColor.r, _dimmingColor.g, _dimmingColor.b, 0.0f}, _dimmingColor, _duration,
                         {});
    Animation::ZoomInBounced(Engine::UI::RectTransform::Of(popup), _duration, {});
}

void PopupPack::Hide(std::string_view name) {
    Entry* entry = FindEntry(name);
    if (entry == nullptr || !Shown(*entry)) {
        throw std::logic_error("The popup '" + std::string(name) + "' is not shown");
    }
    // Set before the animations start, so a second Hide throws and a Show from here on builds a
    // fresh copy.
    entry->hiding = true;
    Engine::GameObject* screen = entry->screen.get();
    if (screen == nullptr) {  // the popup was moved away from its layer
        Engine::Destroy(*entry->popup);
        return;
    }
    if (auto* group = screen->GetComponent<Engine::UI::CanvasGroup>()) group->interactable(false);
    if (auto* dimming = screen->GetComponent<Engine::UI::Image>()) {
        // The fade starts from the colour of the moment: a Hide while the layer has only reached
        // alpha 0.3 of 0.6 goes down from 0.3 instead of jumping to 0.6 first.
        const Engine::Color from = dimming->color();
        Animation::FadeColor(*dimming, from, {from.r, from.g, from.b, 0.0f}, _duration, {});
    }
    // The callback holds its own weak reference to this screen instead of reading the entry,
    // because a Show during the animation points the entry at a new copy.
    Animation::ZoomOutBounced(Engine::UI::RectTransform::Of(*entry->popup), _duration,
                              [hidden = Engine::WeakRef<Engine::GameObject>(screen)] {
                                  if (Engine::GameObject* object = hidden.get()) Engine::Destroy(*object);
                              });
}

bool PopupPack::IsShown(std::string_view name) const {
    const Entry* entry = FindEntry(name);
    return entry != nullptr && Shown(*entry);
}

Engine::GameObject* PopupPack::Find(std::string_view name) const {
    const Entry* entry = FindEntry(name);
    return entry != nullptr && Shown(*entry) ? entry->popup.get() : nullptr;
}

}  // namespace GameTemplate::Scripts::LevelUp
