/*
 * Ties layer numbers 6 to 13 of the header's table to their names. Layer 0 is not named here, and
 * a new layer constant needs its own call.
 */
#include "content/Layers.h"

namespace Content::Layers {

void RegisterLayerNames() {
    Engine::LayerMask::SetLayerName(kPlayer, "Player");
    Engine::LayerMask::SetLayerName(kPlayerBullets, "PlayerBullets");
    Engine::LayerMask::SetLayerName(kEnemy1, "EnemyLayer1");
    Engine::LayerMask::SetLayerName(kEnemy2, "EnemyLayer2");
    Engine::LayerMask::SetLayerName(kEnemy3, "EnemyLayer3");
    Engine::LayerMask::SetLayerName(kBlocks, "Blocks");
    Engine::LayerMask::SetLayerName(kBonus, "Bonus");
    Engine::LayerMask::SetLayerName(kEnemyBullets, "EnemyBullets");
}

}  // namespace Content::Layers
