#pragma once
// UnitData: how the player moves and how much it endures, as the designer set
// it. A plain value record; every read through GameData hands out a copy.

#include "game/core/data/EditorRange.h"
#include "game/core/data/IUnitData.h"

namespace GameTemplate::Scripts::GameData {

class UnitData final : public IUnitData {
public:
    UnitData() = default;
    UnitData(const UnitData&) = default;
    UnitData& operator=(const UnitData&) = default;

    [[nodiscard]] float Speed() const override { return _speed; }
    void Speed(float value) override { _speed = value; }
    [[nodiscard]] float Inertia() const override { return _inertia; }
    [[nodiscard]] int Hp() const override { return _hp; }
    [[nodiscard]] Scripts::GameData::UnitType UnitType() const override { return _unitType; }

private:
    friend struct detail::AssetFields;
    template <class Visitor>
    void VisitFields(Visitor&& visit) {
        visit("_speed", _speed, kSpeedBounds);
        visit("_inertia", _inertia, EditorRange{0, 1});
        visit("_hp", _hp, kHitPointBounds);
        visit("_unitType", _unitType, kUnitTypeBounds);
    }

    float _speed = 0.0f;
    float _inertia = 0.0f;
    int _hp = 0;
    Scripts::GameData::UnitType _unitType{};
};

}  // namespace GameTemplate::Scripts::GameData
