#pragma once
// ShootingUnitData: the player's record, its gun and its body. A plain value
// record; its attributes hand out copies.

#include "game/core/data/ShootingData.h"
#include "game/core/data/UnitData.h"

namespace GameTemplate::Scripts::GameData {

class ShootingUnitData {
public:
    [[nodiscard]] Scripts::GameData::ShootingData ShootingData() const { return _shootingData; }
    [[nodiscard]] Scripts::GameData::UnitData UnitData() const { return _unitData; }

private:
    friend struct detail::AssetFields;
    template <class Visitor>
    void VisitFields(Visitor&& visit) {
        visit("_shootingData", _shootingData);
        visit("_unitData", _unitData);
    }

    Scripts::GameData::ShootingData _shootingData;
    Scripts::GameData::UnitData _unitData;
};

}  // namespace GameTemplate::Scripts::GameData
