#pragma once
// IDepthLayered: a part of an enemy that follows the depth layer the spawner
// puts the enemy on (0 front, 1 middle, 2 back), such as its depth order and
// its highlight. The spawner sets LayerIndex on every such part of a normal
// or multiple enemy it places; other kinds keep their template's value.

namespace GameTemplate::Gameplay {

class IDepthLayered {
public:
    virtual ~IDepthLayered() = default;

    [[nodiscard]] virtual int LayerIndex() const = 0;
    virtual void LayerIndex(int value) = 0;

protected:
    IDepthLayered() = default;
    IDepthLayered(const IDepthLayered&) = default;
    IDepthLayered& operator=(const IDepthLayered&) = default;
};

}  // namespace GameTemplate::Gameplay
