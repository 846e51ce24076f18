#pragma once
// IUnitData: how a unit moves and how much it endures. Implementations are
// value records: an object handed out as IUnitData is always a copy, never a
// view of GameData.

#include "game/records/UnitType.h"

namespace GameTemplate::Scripts::GameData {

class IUnitData {
public:
    virtual ~IUnitData() = default;

    [[nodiscard]] virtual float Speed() const = 0;
    virtual void Speed(float value) = 0;
    // The factor applied to the velocity every physics step, 0 to 1.
    [[nodiscard]] virtual float Inertia() const = 0;
    [[nodiscard]] virtual int Hp() const = 0;
    [[nodiscard]] virtual Scripts::GameData::UnitType UnitType() const = 0;

protected:
    IUnitData() = default;
    IUnitData(const IUnitData&) = default;
    IUnitData& operator=(const IUnitData&) = default;
};

}  // namespace GameTemplate::Scripts::GameData
