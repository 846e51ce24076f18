#pragma once
// IHpBarTarget: the numbers a hit-point bar shows.

namespace GameTemplate::Gameplay {

class IHpBarTarget {
public:
    virtual ~IHpBarTarget() = default;

    [[nodiscard]] virtual float Hp() const = 0;
    [[nodiscard]] virtual float MaxHp() const = 0;

protected:
    IHpBarTarget() = default;
    IHpBarTarget(const IHpBarTarget&) = default;
    IHpBarTarget& operator=(const IHpBarTarget&) = default;
};

}  // namespace GameTemplate::Gameplay
