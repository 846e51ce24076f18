#pragma once
// Which side a unit fights on; travels in the unit records of the bus.

#include <cstdint>

namespace GameTemplate::Scripts::GameData {

enum class UnitType : std::int32_t { Player = 0, Enemy = 1 };

}  // namespace GameTemplate::Scripts::GameData
