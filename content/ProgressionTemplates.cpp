#include "content/ProgressionTemplates.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "buttons/FocusScope.h"
#include "content/GameButtons.h"
#include "content/InterfaceParts.h"
#include "content/Layers.h"
#include "content/Painter.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/progression/BonusBehaviour.h"
#include "game/progression/BonusManager.h"
#include "game/progression/BonusSpawner.h"
#include "game/progression/LevelUp.h"
#include "game/progression/LevelUpPopup.h"
#include "game/progression/PlayerSkillsSystem.h"
#include "game/progression/PopupPack.h"
#include "game/progression/SkillCard.h"
#include "game/progression/SkillCardAutoPick.h"

namespace Content::ProgressionTemplates {
namespace {

namespace Parts = InterfaceParts;
namespace LevelUpNs = GameTemplate::Scripts::LevelUp;
namespace Effects = GameTemplate::Scripts::LevelUp::SkillEffectsData;
using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Engine::UI::Image;
using Engine::UI::RectTransform;
using Engine::UI::Text;
using LevelUpNs::SkillData;
using LevelUpNs::SkillType;
using SpritePtr = std::shared_ptr<const Engine::Render::Sprite>;

// Above the screens of the shell (0), below its loading screen (100).
constexpr int kPopupCanvasOrder = 50;

constexpr Color kGold{1.0f, 0.8f, 0.25f, 1.0f};
constexpr Color kPanelColor{0.11f, 0.12f, 0.19f, 1.0f};
constexpr Color kHintColor{0.65f, 0.68f, 0.78f, 1.0f};
// Ties experience together by colour: the gem, its halo, the fill of the experience bar and the
// gem in the magnet icon use it.
constexpr Color kGemColor{0.35f, 1.0f, 0.72f, 1.0f};
constexpr Color kGlyphColor{1.0f, 1.0f, 1.0f, 0.95f};

// Popup and card sizes, layout units of a 1080-wide screen. A card's icon,
// name and stars share its top row; its description runs below across the
// card, in letters of at least 12 points on a phone (72 units), three lines.
constexpr float kPopupWidth = 960.0f;
constexpr int kPopupPadding = 36;
constexpr float kCardWidth = kPopupWidth - 2.0f * kPopupPadding;
constexpr float kCardInset = 24.0f;
constexpr float kIconSize = 130.0f;
constexpr float kCardTextLeft = kCardInset + kIconSize + kCardInset;
constexpr float kNameWidth = kCardWidth - kCardTextLeft - kCardInset;
constexpr int kDescriptionFontSize = 72;
constexpr float kDescriptionTop = kCardInset + kIconSize + 12.0f;
constexpr float kDescriptionHeight = 3.0f * 86.0f;
constexpr float kCardHeight = kDescriptionTop + kDescriptionHeight + kCardInset;
// Sets both the width of the star row and the number of animators handed to the SkillCard.
constexpr int kStarCount = 5;
constexpr float kStarSize = 40.0f;

// The pickup, world units.
constexpr float kGemSize = 0.45f;
constexpr float kGlowSize = 0.9f;
constexpr float kGemMass = 0.1f;

// Ten corners, 36 degrees apart and counter-clockwise, starting straight up: i = 0 gives 90
// degrees at the outer radius, i = 1 gives 126 degrees at the inner one. Even corners are the five
// tips, odd ones the notches between them.
[[nodiscard]] std::vector<Vector2> Star(float outer, float inner) {
    std::vector<Vector2> corners;
    for (int i = 0; i < 10; ++i) {
        const float angle = Engine::Mathf::PI * (0.5f + static_cast<float>(i) / 5.0f);
        const float radius = i % 2 == 0 ? outer : inner;
        corners.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return corners;
}

// Takes the corners by value, so the caller's outline stays as it was and can be drawn again in
// its old place.
[[nodiscard]] std::vector<Vector2> Moved(std::vector<Vector2> corners, Vector2 by) {
    for (Vector2& corner : corners) corner = corner + by;
    return corners;
}

// The quad of a straight stroke from `from` to `to`.
[[nodiscard]] std::vector<Vector2> Stroke(Vector2 from, Vector2 to, float width) {
    const Vector2 along = (to - from).normalized();
    // The direction turned by a quarter and cut to half the width. Going to one side along the
    // stroke and back on the other keeps the four corners in outline order, without a crossing.
    const Vector2 side{-along.y * width * 0.5f, along.x * width * 0.5f};
    return {from + side, to + side, to - side, from - side};
}

SpritePtr GemSprite() {
    // Painted on the first call; later calls share the same sprite. GlowPulse and the bar reuse
    // the gem's colour, not this picture.
    static const SpritePtr sprite = [] {
        // A dark rim around each gem keeps gems lying in a heap apart.
        constexpr int kPixels = 96;
        // The same kite at two sizes: the full one becomes the rim, and the one at 0.8 lies over
        // it and leaves the edge showing.
        const auto gem = [](float scale) {
            return std::vector<Vector2>{{0.0f, 0.95f * scale}, {0.62f * scale, 0.3f * scale}, {0.0f, -0.95f * scale},
                                        {-0.62f * scale, 0.3f * scale}};
        };
        Painter painter(kPixels);
        painter.Polygon(gem(1.0f), {0.03f, 0.16f, 0.12f, 0.9f});
        painter.Polygon(gem(0.8f), kGemColor);
        // The light upper left facet. Its corners follow the kite at scale 0.8: 0.95 * 0.8 = 0.76,
        // 0.3 * 0.8 = 0.24 and 0.62 * 0.8, rounded to 0.5. If that scale changes, these numbers
        // and those of the dark facet below have to change with it.
        painter.Polygon({{0.0f, 0.76f}, {-0.5f, 0.24f}, {0.0f, 0.24f}}, {0.8f, 1.0f, 0.93f, 1.0f});
        painter.Polygon({{0.0f, -0.76f}, {0.5f, 0.24f}, {0.0f, 0.24f}}, {0.12f, 0.68f, 0.5f, 1.0f});
        // Pixels per world unit: 96 / 0.45 is about 213, so the 96 pixels of the picture span
        // kGemSize whatever resolution is chosen.
        return painter.ToSprite(static_cast<float>(kPixels) / kGemSize);
    }();
    return sprite;
}

SpritePtr StarSprite() {
    static const SpritePtr sprite = [] {
        Painter painter(64);
        // White, because the image's colour tints it: one sprite serves the dim, the gold and the
        // blinking star.
        painter.Polygon(Star(0.97f, 0.42f), Color::white());
        return painter.ToSprite(64.0f);
    }();
    return sprite;
}

// A round badge in the skill's colour with a white glyph on it.
SpritePtr Icon(Color color, const std::function<void(Painter&)>& glyph) {
    Painter painter(96);
    // The badge's ground is the skill's colour at 45 percent, so that the white glyph stands out.
    // The machine gun's (1.0, 0.6, 0.2) becomes (0.45, 0.27, 0.09); the ring around it keeps the
    // full colour.
    painter.Disc({0.0f, 0.0f}, 0.97f, {color.r * 0.45f, color.g * 0.45f, color.b * 0.45f, 1.0f});
    painter.Ring({0.0f, 0.0f}, 0.97f, 0.1f, color);
    // Runs after the disc and the ring, so the glyph lies on top of them. It must hold a function,
    // since calling an empty std::function throws.
    glyph(painter);
    return painter.ToSprite(96.0f);
}

// The skill's colour picks out the parts of its glyph that are not white.
struct Look {
    Color color;
    std::function<void(Painter&)> glyph;
};

// Glyph coordinates have their origin at the badge's centre with y upwards, and the badge itself
// reaches out to 0.97. Within a glyph the order of the calls is the order of the layers, later
// shapes covering earlier ones.
Look LookOf(SkillType type) {
    switch (type) {
        case SkillType::MachineGun:
            return {{1.0f, 0.6f, 0.2f, 1.0f}, [](Painter& p) {
                        // Three bullets side by side, each a box with a pointed tip on it. The box
                        // ends at 0.15, where the tip's base begins, so the two join without a
                        // gap.
                        for (const float x : {-0.38f, 0.0f, 0.38f}) {
                            p.Box({x - 0.11f, -0.5f}, {x + 0.11f, 0.15f}, kGlyphColor);
                            p.Polygon({{x - 0.11f, 0.15f}, {x + 0.11f, 0.15f}, {x, 0.5f}}, kGlyphColor);
                        }
                    }};
        case SkillType::PickupRadius:
            return {{0.3f, 0.85f, 1.0f, 1.0f}, [](Painter& p) {
                        p.Ring({0.0f, 0.0f}, 0.66f, 0.09f, kGlyphColor);
                        p.Ring({0.0f, 0.0f}, 0.46f, 0.05f, {1.0f, 1.0f, 1.0f, 0.5f});
                        p.Polygon({{0.0f, 0.3f}, {0.2f, 0.05f}, {0.0f, -0.3f}, {-0.2f, 0.05f}}, kGemColor);
                    }};
        case SkillType::HPHeal:
            return {{0.35f, 0.9f, 0.4f, 1.0f}, [](Painter& p) {
                        p.Box({-0.17f, -0.55f}, {0.17f, 0.55f}, kGlyphColor);
                        p.Box({-0.55f, -0.17f}, {0.55f, 0.17f}, kGlyphColor);
                    }};
        case SkillType::Laser:
            return {{1.0f, 0.3f, 0.35f, 1.0f}, [](Painter& p) {
                        // The wide tinted stroke goes first, as a glow around the narrow white one
                        // on the same line. Drawn the other way round it would cover the core.
                        p.Polygon(Stroke({-0.5f, -0.5f}, {0.62f, 0.62f}, 0.22f), {1.0f, 0.45f, 0.45f, 0.8f});
                        p.Polygon(Stroke({-0.5f, -0.5f}, {0.62f, 0.62f}, 0.09f), kGlyphColor);
                        p.Disc({-0.5f, -0.5f}, 0.2f, kGlyphColor);
                    }};
        case SkillType::BallShield:
            return {{0.4f, 0.55f, 1.0f, 1.0f}, [](Painter& p) {
                        p.Ring({0.0f, 0.0f}, 0.6f, 0.07f, {1.0f, 1.0f, 1.0f, 0.6f});
                        p.Disc({0.0f, 0.0f}, 0.2f, kGlyphColor);
                        // The ball's centre is about 0.57 from the middle (0.4 times the root of
                        // 2), which puts it on the orbit ring of radius 0.6.
                        p.Disc({0.4f, 0.4f}, 0.19f, kGlyphColor);
                    }};
        case SkillType::ChainLighting:
            return {{1.0f, 0.9f, 0.25f, 1.0f}, [](Painter& p) {
                        p.Polygon({{0.12f, 0.78f},
                                   {-0.38f, -0.02f},
                                   {-0.04f, -0.02f},
                                   {-0.2f, -0.78f},
                                   {0.4f, 0.12f},
                                   {0.06f, 0.12f},
                                   {0.32f, 0.78f}},
                                  kGlyphColor);
                    }};
        case SkillType::Shockwave:
            return {{0.75f, 0.45f, 1.0f, 1.0f}, [](Painter& p) {
                        p.Disc({0.0f, 0.0f}, 0.18f, kGlyphColor);
                        p.Ring({0.0f, 0.0f}, 0.46f, 0.09f, kGlyphColor);
                        p.Ring({0.0f, 0.0f}, 0.72f, 0.06f, {1.0f, 1.0f, 1.0f, 0.55f});
                    }};
        case SkillType::EXPGain:
            return {{0.5f, 1.0f, 0.55f, 1.0f}, [](Painter& p) {
                        p.Polygon({{0.0f, 0.7f}, {-0.5f, 0.08f}, {0.5f, 0.08f}}, kGlyphColor);
                        p.Box({-0.18f, -0.6f}, {0.18f, 0.1f}, kGlyphColor);
                    }};
        case SkillType::Speed:
            return {{0.3f, 0.95f, 0.95f, 1.0f}, [](Painter& p) {
                        const std::vector<Vector2> chevron{{-0.62f, 0.5f},  {-0.36f, 0.5f},  {0.04f, 0.0f},
                                                           {-0.36f, -0.5f}, {-0.62f, -0.5f}, {-0.22f, 0.0f}};
                        // The faint chevron trails on the left. The bright copy is shifted right
                        // by 0.5, so its tip reaches 0.54 and the pair stays inside the badge.
                        p.Polygon(chevron, {1.0f, 1.0f, 1.0f, 0.6f});
                        p.Polygon(Moved(chevron, {0.5f, 0.0f}), kGlyphColor);
                    }};
        case SkillType::BlackHole:
            return {{0.6f, 0.35f, 0.95f, 1.0f}, [](Painter& p) {
                        p.Ring({0.0f, 0.0f}, 0.66f, 0.06f, {1.0f, 1.0f, 1.0f, 0.45f});
                        p.Ring({0.0f, 0.0f}, 0.5f, 0.14f, kGlyphColor);
                        // Painted last to keep the middle black. Its radius, 0.36, is the bright
                        // ring's 0.5 less that ring's width of 0.14.
                        p.Disc({0.0f, 0.0f}, 0.36f, Color::black());
                    }};
        case SkillType::HomingRocket:
            return {{1.0f, 0.45f, 0.3f, 1.0f}, [](Painter& p) {
                        // The flame starts at -0.42, just under the hull's lower edge at -0.4. The
                        // two fins are mirror images that touch the hull's sides at 0.16 and
                        // -0.16.
                        p.Polygon({{-0.12f, -0.42f}, {0.12f, -0.42f}, {0.0f, -0.8f}}, {1.0f, 0.7f, 0.2f, 1.0f});
                        p.Polygon({{0.16f, -0.05f}, {0.4f, -0.48f}, {0.16f, -0.38f}}, kGlyphColor);
                        p.Polygon({{-0.16f, -0.05f}, {-0.4f, -0.48f}, {-0.16f, -0.38f}}, kGlyphColor);
                        p.Polygon({{0.0f, 0.78f}, {0.16f, 0.4f}, {0.16f, -0.4f}, {-0.16f, -0.4f}, {-0.16f, 0.4f}},
                                  kGlyphColor);
                    }};
    }
    // Reached for a value that has no case above. The glyph is a lambda that does nothing instead
    // of an empty function, so Icon can still call it and gives a plain white-rimmed badge.
    return {Color::white(), [](Painter&) {}};
}

std::shared_ptr<const SkillData> MakeSkill(SkillType type, std::string name, std::string description,
                                           std::shared_ptr<const Effects::SkillEffectData> effect) {
    auto skill = std::make_shared<SkillData>();
    skill->skillName = std::move(name);
    skill->skillDescription = std::move(description);
    skill->type = type;
    skill->skillEffectData = std::move(effect);
    const Look look = LookOf(type);
    // The icon is painted anew on each call, without a cache of its own; Skills keeps the finished
    // list, so this work is done once per skill.
    skill->skillImage = Icon(look.color, look.glyph);
    return skill;
}

// The effect's numbers, as a card says them ("1.5", "25").
std::string Amount(float value) { return fmt::format("{}", value); }

// Tuned against GameData.json: each pick is worth a clear step (a fifth to
// a third of the weapon's base value), the first pick of an extra weapon
// unlocks it, and the utility skills stay worth a card late in a round.
// Each card says what a pick does for the player holding it, its numbers
// taken from its effect: a weapon card adds its weapon, or upgrades it for
// a player who has it already (the level-ups switch most of them on).
std::vector<std::shared_ptr<const SkillData>> MakeSkills() {
    using namespace Effects;
    MachineGunEffectData gun;
    gun.bulletSpeedIncrease = 3.0f;
    gun.bulletDamageIncrease = 3.0f;
    gun.fireCooldownDecrease = 0.9f;
    PickupRadiusEffectData magnet;
    magnet.bonusAttractionDistanceIncrease = 1.5f;
    HpHealEffectData heal;
    heal.hpHealAmount = 25.0f;
    LaserEffectData laser;
    laser.laserDamageIncrease = 5.0f;
    BallShieldEffectData ball;
    ball.orbitSpeedIncrease = 120.0f;
    ball.ballDamageIncrease = 2.0f;
    ChainLightningEffectData lightning;
    lightning.damageIncrease = 15.0f;
    lightning.maxHitsIncrease = 1;
    ShockwaveEffectData shockwave;
    shockwave.damageIncrease = 15.0f;
    EXPGainEffectData learner;
    learner.bonusExponentialFactorDecrease = 0.1f;
    SpeedEffectData boots;
    boots.speedIncrease = 4.0f;
    BlackHoleEffectData hole;
    hole.blackHoleDamage = 15.0f;
    hole.rocketFireRate = 0.2f;
    HomingRocketEffectData homing;
    homing.homingRocketDamage = 3.0f;
    homing.homingRocketsPerVolley = 1;
    const auto percentSooner = [](float factor) { return fmt::format("{:.0f}%", (1.0f - factor) * 100.0f); };
    return {
        MakeSkill(SkillType::MachineGun, "Machine Gun",
                  fmt::format("Your gun: +{} damage, {} quicker shots, faster bullets",
                              Amount(gun.bulletDamageIncrease), percentSooner(gun.fireCooldownDecrease)),
                  std::make_shared<MachineGunEffectData>(gun)),
        MakeSkill(SkillType::PickupRadius, "Magnet",
                  fmt::format("Gems fly to you from {} farther away", Amount(magnet.bonusAttractionDistanceIncrease)),
                  std::make_shared<PickupRadiusEffectData>(magnet)),
        MakeSkill(SkillType::HPHeal, "Repair Kit",
                  fmt::format("Heals {} hit points; the total is your new maximum", Amount(heal.hpHealAmount)),
                  std::make_shared<HpHealEffectData>(heal)),
        MakeSkill(SkillType::Laser, "Laser Beam",
                  fmt::format("A beam that burns straight down, or +{} damage to it", Amount(laser.laserDamageIncrease)),
                  std::make_shared<LaserEffectData>(laser)),
        MakeSkill(SkillType::BallShield, "Orbital Ball",
                  fmt::format("A ball that circles you, or +{} damage and a faster spin",
                              Amount(ball.ballDamageIncrease)),
                  std::make_shared<BallShieldEffectData>(ball)),
        MakeSkill(SkillType::ChainLighting, "Chain Lightning",
                  fmt::format("Lightning leaps between enemies, or +{} damage, +{} leap",
                              Amount(lightning.damageIncrease), lightning.maxHitsIncrease),
                  std::make_shared<ChainLightningEffectData>(lightning)),
        MakeSkill(SkillType::Shockwave, "Shockwave",
                  fmt::format("Bursts around you throw enemies back, or +{} damage",
                              Amount(shockwave.damageIncrease)),
                  std::make_shared<ShockwaveEffectData>(shockwave)),
        MakeSkill(SkillType::EXPGain, "Fast Learner", "Every later level needs less experience",
                  std::make_shared<EXPGainEffectData>(learner)),
        MakeSkill(SkillType::Speed, "Jet Boots", "You fly faster, to dodge and gather gems",
                  std::make_shared<SpeedEffectData>(boots)),
        MakeSkill(SkillType::BlackHole, "Black Hole",
                  fmt::format("Fires rockets that open black holes, or +{} damage, faster",
                              Amount(hole.blackHoleDamage)),
                  std::make_shared<BlackHoleEffectData>(hole)),
        MakeSkill(SkillType::HomingRocket, "Homing Rockets",
                  fmt::format("Volleys of seeking rockets, or +{} rocket and +{} damage",
                              homing.homingRocketsPerVolley, Amount(homing.homingRocketDamage)),
                  std::make_shared<HomingRocketEffectData>(homing)),
    };
}

// The pickup's halo breathes.
Engine::Render::AnimationClip GlowPulse() {
    return {"bonus_glow", 1.2f, true, [](GameObject& object, float t) {
                // One full swing as t goes from 0 to 1, mapped to 0..1. At t = 0.25 the wave is 1,
                // giving alpha 0.16 and scale 1.1; at t = 0.75 it is 0, giving alpha 0.08 and
                // scale 0.9.
                const float wave = 0.5f + 0.5f * std::sin(2.0f * Engine::Mathf::PI * t);
                if (auto* sprite = object.GetComponent<Engine::Render::SpriteRenderer>()) {
                    // Faint, so that the halos of a heap of gems do not add
                    // up to a glowing tower.
                    sprite->color({kGemColor.r, kGemColor.g, kGemColor.b, 0.08f + 0.08f * wave});
                }
                const float scale = 0.9f + 0.2f * wave;
                object.transform().localScale({scale, scale, 1.0f});
            }};
}

// The three looks of a card's star, on the star's image.
Engine::Render::AnimationClip StarPose(const char* name, Color color, float scale) {
    // A still pose: no length, no loop, and the time is ignored. It sets both colour and scale,
    // the two things StarBlink also changes, so nothing of a blink is left over when a star
    // switches to a pose.
    return {name, 0.0f, false, [color, scale](GameObject& object, float) {
                if (auto* image = object.GetComponent<Image>()) image->color(color);
                object.transform().localScale({scale, scale, 1.0f});
            }};
}

Engine::Render::AnimationClip StarBlink() {
    return {LevelUpNs::SkillCard::kStarBlink, 0.8f, true, [](GameObject& object, float t) {
                // A cosine, so the blink begins at its peak: at t = 0 the star is gold at scale
                // 1.15, at t = 0.5 it is a 45 percent white at scale 1.0, and at t = 1 it is back
                // at the start without a jump.
                const float wave = 0.5f + 0.5f * std::cos(2.0f * Engine::Mathf::PI * t);
                if (auto* image = object.GetComponent<Image>()) {
                    image->color(Color::Lerp({1.0f, 1.0f, 1.0f, 0.45f}, kGold, wave));
                }
                const float scale = 1.0f + 0.15f * wave;
                object.transform().localScale({scale, scale, 1.0f});
            }};
}

// The clips are named by SkillCard's own constants, so the component and its animations cannot
// drift apart in spelling. The returned animator belongs to the star object; callers keep just its
// address.
Engine::Render::Animator& AddStar(GameObject& row, int index) {
    GameObject& star = row.scene().CreateGameObject("Star" + std::to_string(index), &row.transform());
    RectTransform::Of(star).sizeDelta({kStarSize, kStarSize});
    auto& image = star.AddComponent<Image>();
    image.sprite(StarSprite());
    // Lets the pointer through to the card's button, as the icon does; otherwise a tap on a star
    // could miss it.
    image.raycastTarget(false);
    auto& animator = star.AddComponent<Engine::Render::Animator>(std::vector<Engine::Render::AnimationClip>{
        StarPose(LevelUpNs::SkillCard::kStarDisabled, {0.32f, 0.34f, 0.42f, 1.0f}, 0.85f),
        StarPose(LevelUpNs::SkillCard::kStarActive, kGold, 1.0f), StarBlink()});
    // The cards are up while the game is paused.
    animator.updateMode(Engine::Render::Animator::UpdateMode::UnscaledTime);
    return animator;
}

Text& CardLabel(GameObject& card, std::string name, Vector2 offset, Vector2 size, int fontSize) {
    Text& label = Parts::Label(Parts::Placed(card, std::move(name), {0.0f, 1.0f}, size, offset), "", fontSize);
    label.alignment(Engine::UI::TextAnchor::UpperLeft);
    return label;
}

Engine::PrefabRef SkillCardTemplate() {
    return Engine::MakePrefab("SkillCard", [](GameObject& root) {
        RectTransform::Of(root).sizeDelta({kCardWidth, kCardHeight});
        auto& size = root.AddComponent<Engine::UI::LayoutElement>();
        size.minHeight(kCardHeight);
        size.preferredHeight(kCardHeight);
        QModules::Buttons::QButtonUI& button = GameButtons::MakeControl(root, {}, kCardStyle);
        // The card's contents sit on its face, under the button's content part.
        GameObject& face = GameButtons::ContentOf(button);

        GameObject& icon =
            Parts::Placed(face, "Icon", {0.0f, 1.0f}, {kIconSize, kIconSize}, {kCardInset, -kCardInset});
        auto& picture = icon.AddComponent<Image>();
        picture.preserveAspect(true);
        picture.raycastTarget(false);

        Text& name = CardLabel(face, "Name", {kCardTextLeft, -18.0f}, {kNameWidth, 72.0f}, 60);
        name.bold(true);
        GameObject& stars = Parts::Placed(face, "Stars", {0.0f, 1.0f}, {kStarCount * (kStarSize + 8.0f), kStarSize},
                                          {kCardTextLeft, -100.0f});
        auto& row = stars.AddComponent<Engine::UI::HorizontalLayoutGroup>();
        row.spacing(8.0f);
        row.childControlWidth(false);
        row.childControlHeight(false);
        std::vector<Engine::Render::Animator*> starAnimators;
        for (int i = 0; i < kStarCount; ++i) starAnimators.push_back(&AddStar(stars, i + 1));
        Text& description = CardLabel(face, "Description", {kCardInset, -kDescriptionTop},
                                      {kCardWidth - 2.0f * kCardInset, kDescriptionHeight}, kDescriptionFontSize);
        description.wrap(true);
        description.color(kHintColor);

        root.AddComponent<LevelUpNs::SkillCard>(
            LevelUpNs::SkillCardDef{&button, &name, &description, &picture, std::move(starAnimators)});
    });
}

// A child of the popup's column with a fixed height and a label.
Text& ColumnLabel(GameObject& column, std::string name, float height, std::string text, int fontSize) {
    GameObject& line = column.scene().CreateGameObject(std::move(name), &column.transform());
    line.AddComponent<Engine::UI::LayoutElement>().preferredHeight(height);
    return Parts::Label(Parts::Stretched(line, "Label"), std::move(text), fontSize);
}

void BuildPopup(GameObject& root, const Engine::PrefabRef& card) {
    // The height of 0 is a placeholder: the ContentSizeFitter below sets it from the column's
    // contents. With three cards that is 72 of padding, 96 + 48 + 730 + 40 for the rows and 3 * 18
    // between them, 1040 in total.
    RectTransform::Of(root).sizeDelta({kPopupWidth, 0.0f});
    // A gold rim around the panel.
    root.AddComponent<Image>().color(kGold);
    // Made before the rows, so that it is drawn behind them. Its edges are pulled in by 6 units,
    // and that strip of the root's image is what shows as the rim.
    GameObject& panel = Parts::Stretched(root, "Panel");
    auto& panelRect = RectTransform::Of(panel);
    panelRect.offsetMin({6.0f, 6.0f});
    panelRect.offsetMax({-6.0f, -6.0f});
    panel.AddComponent<Image>().color(kPanelColor);
    // Without this the column would treat the panel as one more row and take it off the
    // background.
    panel.AddComponent<Engine::UI::LayoutElement>().ignoreLayout(true);

    auto& column = root.AddComponent<Engine::UI::VerticalLayoutGroup>();
    column.padding({kPopupPadding, kPopupPadding, kPopupPadding, kPopupPadding});
    column.spacing(18.0f);
    // Rows keep the heights they ask for and do not share out spare space.
    column.childForceExpandHeight(false);
    root.AddComponent<Engine::UI::ContentSizeFitter>().verticalFit(
        Engine::UI::ContentSizeFitter::FitMode::PreferredSize);

    Text& title = ColumnLabel(root, "Title", 96.0f, "Level Up!", 72);
    title.bold(true);
    title.color(kGold);
    ColumnLabel(root, "Subtitle", 48.0f, "Choose a skill", 40);
    // Starts without children and takes its height from the cards added later, so the popup grows
    // with their number.
    GameObject& cards = root.scene().CreateGameObject("Cards", &root.transform());
    auto& cardColumn = cards.AddComponent<Engine::UI::VerticalLayoutGroup>();
    cardColumn.spacing(20.0f);
    cardColumn.childForceExpandHeight(false);
    ColumnLabel(root, "Hint", 40.0f, "Tap a card, or pick one with the arrow keys and Enter", 28).color(kHintColor);

    // Gets the parent for the cards and the prefab to make them from; the cards are not built
    // here.
    root.AddComponent<LevelUpNs::LevelUpPopup>(LevelUpNs::LevelUpPopupDef{&cards.transform(), card});
    // The first card starts focused; the arrows and Enter choose as a tap would.
    root.AddComponent<QModules::Buttons::FocusScope>();
    root.AddComponent<LevelUpNs::SkillCardAutoPick>();
}

// Under the countdown: a level badge at the left end of a long bar.
GameTemplate::Scripts::Gameplay::BonusManagerDef BuildExperienceBar(GameObject& canvas) {
    // Shifted right by 40 to make up for the badge sticking out on the left. On a 1080-wide screen
    // the bar runs from 170 to 990 and the badge starts at 90, so both margins are 90.
    GameObject& bar = Parts::Placed(canvas, "ExperienceBar", {0.5f, 1.0f}, {820.0f, 40.0f}, {40.0f, -250.0f});
    bar.AddComponent<Image>().color({0.06f, 0.08f, 0.14f, 0.85f});
    GameObject& fillObject = Parts::Stretched(bar, "Fill");
    auto& fillRect = RectTransform::Of(fillObject);
    fillRect.offsetMin({5.0f, 5.0f});
    fillRect.offsetMax({-5.0f, -5.0f});
    auto& fill = fillObject.AddComponent<Image>();
    fill.color(kGemColor);
    // Filled from the left, so progress is shown through fillAmount from 0 to 1 without resizing
    // the rectangle. It starts empty, to go with the "1" on the badge.
    fill.type(Image::Type::Filled);
    fill.fillMethod(Image::FillMethod::Horizontal);
    fill.fillOrigin(static_cast<int>(Image::OriginHorizontal::Left));
    fill.fillAmount(0.0f);
    fill.raycastTarget(false);

    GameObject& badge = Parts::Placed(bar, "LevelBadge", {0.0f, 0.5f}, {96.0f, 96.0f}, {-80.0f, 0.0f});
    auto& disc = badge.AddComponent<Image>();
    disc.sprite(Engine::Render::SpriteFactory::Circle(0.96f, 100));
    disc.color(kGold);
    disc.raycastTarget(false);
    Text& level = Parts::Label(Parts::Stretched(badge, "Level"), "1", 52);
    level.bold(true);
    level.color(kPanelColor);
    // The addresses of the fill and the level text, both owned by the scene; they stay valid as
    // long as the bar's objects exist.
    return {&fill, &level};
}

Text& BuildLevelUpMessage(GameObject& canvas) {
    GameObject& line = Parts::Placed(canvas, "LevelUpMessage", {0.5f, 0.5f}, {1000.0f, 220.0f}, {0.0f, 420.0f});
    Text& message = Parts::Label(line, "", 60);
    message.bold(true);
    message.color(kGold);
    // The LevelUp component sits on the same object as its text, and the text is also returned for
    // the caller to use.
    line.AddComponent<GameTemplate::Scripts::Gameplay::LevelUp>(GameTemplate::Scripts::Gameplay::LevelUpDef{&message});
    return message;
}

}  // namespace

// Describes the pickup only; Build does not create one or pass this prefab on.
Engine::PrefabRef Bonus() {
    return Engine::MakePrefab("Bonus", [](GameObject& root) {
        root.layer(Layers::kBonus);
        root.AddComponent<Engine::Render::SpriteRenderer>(GemSprite()).sortingOrder(5);
        auto& body = root.AddComponent<Engine::Rigidbody2D>();
        body.mass(kGemMass);
        // Gems can be knocked about but stay upright, and the glow, a child, stays upright with
        // them.
        body.freezeRotation(true);
        // 0.36 x 0.45 units: narrower than the square picture, because the kite leaves its sides
        // empty.
        root.AddComponent<Engine::BoxCollider2D>().size({kGemSize * 0.8f, kGemSize});
        // A child of its own, because the pulse overwrites the scale: on the root it would swell
        // the gem and its collider too. Sorting order 4 puts it behind the gem's 5.
        GameObject& glow = root.scene().CreateGameObject("Glow", &root.transform());
        glow.AddComponent<Engine::Render::SpriteRenderer>(Engine::Render::SpriteFactory::Glow(kGlowSize), kGemColor)
            .sortingOrder(4);
        glow.AddComponent<Engine::Render::Animator>(std::vector<Engine::Render::AnimationClip>{GlowPulse()});
        root.AddComponent<GameTemplate::Scripts::Gameplay::BonusBehaviour>();
    });
}

std::vector<std::shared_ptr<const SkillData>> Skills() {
    // Built on the first call. The vector is copied to each caller, but the copies point to the
    // same skill objects, so a skill can be recognised by its pointer.
    static const std::vector<std::shared_ptr<const SkillData>> skills = MakeSkills();
    return skills;
}

Engine::PrefabRef SkillCard() { return SkillCardTemplate(); }

Engine::PrefabRef LevelUpPopup() {
    // The card template is made once, together with this prefab, and captured by value, so the
    // builder holds it for as long as it may run.
    return Engine::MakePrefab("LevelUpPopup", [card = SkillCardTemplate()](GameObject& root) { BuildPopup(root, card); });
}

Text& Build(Engine::Scene& scene, GameObject& gameplayCanvas) {
    scene.CreateGameObject("BonusSpawner").AddComponent<GameTemplate::Scripts::Gameplay::BonusSpawner>();
    const GameTemplate::Scripts::Gameplay::BonusManagerDef bar = BuildExperienceBar(gameplayCanvas);
    // The bar has to exist by now, since the manager takes over the pointers to its fill and level
    // text.
    scene.CreateGameObject("BonusManager").AddComponent<GameTemplate::Scripts::Gameplay::BonusManager>(bar);
    Text& levelUpMessage = BuildLevelUpMessage(gameplayCanvas);

    GameObject& popupCanvas = scene.CreateGameObject("PopupCanvas");
    Parts::MakeScreenCanvas(popupCanvas, kPopupCanvasOrder);
    // The popup is registered under the PlayerSkillsSystem's own name constant, so both sides use
    // the same key. The pack sits in the canvas's safe area.
    auto& popups = Parts::SafeArea(popupCanvas).AddComponent<LevelUpNs::PopupPack>(
        LevelUpNs::PopupPackDef{{{LevelUpNs::PlayerSkillsSystem::LevelUpPopupName, LevelUpPopup()}}});
    // Comes after the pack because it keeps a pointer to it; the skills are the shared list from
    // Skills.
    scene.CreateGameObject("PlayerSkillsSystem")
        .AddComponent<LevelUpNs::PlayerSkillsSystem>(LevelUpNs::PlayerSkillsSystemDef{Skills(), &popups});
    return levelUpMessage;
}

}  // namespace Content::ProgressionTemplates
