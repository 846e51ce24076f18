#include "content/SceneryTemplates.h"

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureRegistry.h"
#include "game/player/RotatableObject.h"
#include "game/presentation/MovingPlatformBehaviour.h"
#include "game/presentation/ScrollingBackground.h"

namespace Content::SceneryTemplates {
namespace {

using Engine::Color;
using Engine::GameObject;
using SpritePtr = std::shared_ptr<const Engine::Render::Sprite>;

// Ten minutes at the designer's speeds (GameData.json), plus the view.
constexpr float kRoundSeconds = 600.0f;
constexpr float kViewHeight = 24.0f;
constexpr float kBackdropLength = kRoundSeconds * 2.5f + kViewHeight;
constexpr float kPlatesLength = kRoundSeconds * 1.0f + kViewHeight;
// Far behind the units (-3..-1) and the walls (0).
constexpr float kBackdropDepth = 10.0f;
constexpr float kPlatesDepth = 5.0f;

// A backdrop tile: square, as wide as the arena with its walls and more.
constexpr int kTilePixels = 512;
constexpr float kTileSize = 24.0f;
constexpr int kStarsPerTile = 260;

constexpr float kPlateSpacing = 7.0f;
constexpr float kPlateSpread = 6.0f;
constexpr Color kPlateColor{0.2f, 0.22f, 0.3f, 0.55f};

// The scenery has a generator of its own, so that building it leaves the
// game's random sequence (and so a seeded run) as it is.
using Generator = std::minstd_rand;

[[nodiscard]] float Between(Generator& generator, float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(generator);
}

// Faint stars of one to two pixels, a few of them bluish, on nothing.
SpritePtr StarTile() {
    static const SpritePtr sprite = [] {
        Generator generator(7);
        Engine::Render::Image image{kTilePixels, kTilePixels,
                                    std::vector<std::uint8_t>(static_cast<size_t>(kTilePixels) * kTilePixels * 4, 0), 1};
        for (int i = 0; i < kStarsPerTile; ++i) {
            const int x = static_cast<int>(Between(generator, 0.0f, kTilePixels - 2.0f));
            const int y = static_cast<int>(Between(generator, 0.0f, kTilePixels - 2.0f));
            const int size = Between(generator, 0.0f, 1.0f) < 0.2f ? 2 : 1;
            const bool blue = Between(generator, 0.0f, 1.0f) < 0.3f;
            const auto alpha = static_cast<std::uint8_t>(Between(generator, 70.0f, 200.0f));
            for (int dy = 0; dy < size; ++dy) {
                for (int dx = 0; dx < size; ++dx) {
                    std::uint8_t* pixel = &image.rgba[(static_cast<size_t>(y + dy) * kTilePixels + x + dx) * 4];
                    pixel[0] = blue ? 170 : 235;
                    pixel[1] = blue ? 200 : 235;
                    pixel[2] = 255;
                    pixel[3] = alpha;
                }
            }
        }
        const Engine::Render::TextureId texture = Engine::Render::TextureRegistry::Instance().Create(std::move(image));
        return Engine::Render::Sprite::Create(texture, {}, {0.5f, 0.5f}, kTilePixels / kTileSize);
    }();
    return sprite;
}

void BuildBackdrop(Engine::Scene& scene, float viewBottom) {
    GameObject& backdrop = scene.CreateGameObject("ScrollingBackground");
    backdrop.transform().position({0.0f, viewBottom, kBackdropDepth});
    for (float y = 0.5f * kTileSize; y - 0.5f * kTileSize < kBackdropLength; y += kTileSize) {
        GameObject& tile = scene.CreateGameObject("Stars", &backdrop.transform());
        tile.transform().localPosition({0.0f, y, 0.0f});
        tile.AddComponent<Engine::Render::SpriteRenderer>(StarTile());
    }
    backdrop.AddComponent<GameTemplate::Scripts::Utility::ScrollingBackground>();
}

// Plates of varied width, left and right of the middle by turns.
void BuildPlates(Engine::Scene& scene, float viewBottom) {
    GameObject& plates = scene.CreateGameObject("MovingPlatforms");
    plates.transform().position({0.0f, viewBottom, kPlatesDepth});
    Generator generator(11);
    float side = 1.0f;
    for (float y = kPlateSpacing; y < kPlatesLength; y += kPlateSpacing) {
        // Whole half units, so that few plate pictures are made.
        const float width = 1.5f + 0.5f * static_cast<float>(static_cast<int>(Between(generator, 0.0f, 6.0f)));
        GameObject& plate = scene.CreateGameObject("Platform", &plates.transform());
        plate.transform().localPosition({side * Between(generator, 1.0f, kPlateSpread), y, 0.0f});
        // The rotate buttons turn a plate about its own y axis; tipped a
        // quarter turn about x, that axis points at the viewer, so "<" tilts
        // the plate to the left and ">" to the right. Its picture is tipped
        // back to face the camera.
        plate.transform().localEulerAngles({-90.0f, 0.0f, 0.0f});
        plate.AddComponent<GameTemplate::Gameplay::RotatableObject>();
        GameObject& picture = scene.CreateGameObject("Picture", &plate.transform());
        picture.transform().localEulerAngles({90.0f, 0.0f, 0.0f});
        picture.AddComponent<Engine::Render::SpriteRenderer>(
            Engine::Render::SpriteFactory::RoundedBox({width, 0.45f}, 0.2f), kPlateColor);
        side = -side;
    }
    plates.AddComponent<GameTemplate::Scripts::Gameplay::MovingPlatformBehaviour>();
}

}  // namespace

void Build(Engine::Scene& scene, float viewBottom) {
    BuildBackdrop(scene, viewBottom);
    BuildPlates(scene, viewBottom);
}

}  // namespace Content::SceneryTemplates
