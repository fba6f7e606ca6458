#include "view/SceneGather.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/World.hpp"
#include "platform/media/Animator.hpp"
#include "platform/media/CharacterFigure.hpp"
#include "platform/media/MeshRenderer.hpp"
#include "platform/media/ParticleSystem.hpp"
#include "platform/physics/CharacterController.hpp"
#include "platform/vehicle/CarController.hpp"
#include "view/BodyInterpolator.hpp"
#include "view/DrawList.hpp"
#include "view/FigurePose.hpp"
#include "view/StillTracker.hpp"

namespace ft::view {

namespace {

constexpr float kShadowLift = 0.03f;  // above the ground, below anything standing on it
constexpr glm::vec4 kShadowColor{0.0f, 0.0f, 0.0f, 0.35f};
constexpr float kShadowFadeHeight = 2.0f;  // metres up where a shadow is at its smallest and palest
// A mesh's shadow is an oval as much wider and longer than its footprint.
constexpr float kFootprintShare = 1.2f;
constexpr int kRainDrops = 1200;
constexpr float kRainRadius = 18.0f;
constexpr float kTileMetres = 16.0f;  // the largest side of one piece of a ground slab

Mat4 Unscaled(const Mat4& m) {
  Mat4 r = m;
  for (int i = 0; i < 3; ++i) r[i] = glm::vec4(glm::normalize(Vec3(m[i])), 0.0f);
  return r;
}

void AddShadow(Vec3 at, float radius, DrawList& out, glm::vec4 color = kShadowColor) {
  Mat4 m = glm::translate(Mat4(1.0f), Vec3(at.x, at.y + kShadowLift, at.z));
  out.AddTranslucent(Shape::Disc, glm::scale(m, Vec3(radius * 2, 1, radius * 2)), color);
}

// A character's shadow lies on the ground below its feet, so that in a jump it shows how high
// the character is and where it will land: smaller and paler the higher the feet are. A figure
// with no controller in its line stands where it is drawn; one over a drop without end has none.
void AddGroundShadow(const GameObject& object, Vec3 feet, float radius, DrawList& out) {
  const CharacterController* controller = object.GetInParent<CharacterController>();
  if (!controller || controller->IsGrounded()) {
    AddShadow(feet, radius, out);
    return;
  }
  const std::optional<float> ground = controller->GroundBelow();
  if (!ground) return;
  const float height = std::max(feet.y - *ground, 0.0f);
  const float rise = std::min(height / kShadowFadeHeight, 1.0f);
  glm::vec4 color = kShadowColor;
  color.w *= 1.0f - 0.4f * rise;
  AddShadow({feet.x, std::min(*ground, feet.y), feet.z}, radius * (1.0f - 0.3f * rise), out, color);
}

// A car's shadow lies on the road its wheels stand on, below its body; another mesh's lies at its
// foot.
float ShadowHeight(const GameObject& object, float foot) {
  const CarController* car = object.GetInParent<CarController>();
  const std::optional<float> ground = car ? car->GroundBelow() : std::nullopt;
  return ground ? std::min(*ground, foot) : foot;
}

// A mesh's shadow is its footprint, a little larger, lying flat below it: a car's is as long as
// the car and turns with it.
void AddFootprintShadow(const GameObject& object, const Mat4& model, DrawList& out) {
  const Vec3 centre(model[3]);
  const float foot = centre.y - 0.5f * glm::length(Vec3(model[1]));
  Vec3 across(model[0]);
  Vec3 along(model[2]);
  across.y = 0.0f;
  along.y = 0.0f;
  Mat4 flat(1.0f);
  flat[0] = glm::vec4(across * kFootprintShare, 0.0f);
  flat[2] = glm::vec4(along * kFootprintShare, 0.0f);
  flat[3] = glm::vec4(centre.x, ShadowHeight(object, foot) + kShadowLift, centre.z, 1.0f);
  out.AddTranslucent(Shape::Disc, flat, kShadowColor);
}

// A figure replaces the primitives of its object and of the object's children (the meshes a
// scene gives a crawler's body, tail and claws).
bool UnderFigure(const GameObject& object) {
  return object.GetInParent<CharacterFigure>() != nullptr;
}

// A box tile as the faces of its box that can be seen: its top and bottom, and a side only
// where the tile lies on the slab's edge. The walls between tiles are hidden, yet the rasterizer
// would cover them all: beyond a few tiles a wall outsizes the top in front of it.
void AddBoxTile(const Mat4& tile, bool edges[4], glm::vec4 color, DrawList& out) {
  // The unit plane faces +y; each face is the plane turned to face its way and moved out to it.
  const auto face = [&](Vec3 outward, float degrees, Vec3 axis) {
    out.AddSolid(Shape::Plane,
                 glm::rotate(glm::translate(tile, 0.5f * outward), glm::radians(degrees), axis),
                 color);
  };
  face({0, 1, 0}, 0.0f, {1, 0, 0});
  face({0, -1, 0}, 180.0f, {1, 0, 0});
  if (edges[0]) face({-1, 0, 0}, 90.0f, {0, 0, 1});
  if (edges[1]) face({1, 0, 0}, -90.0f, {0, 0, 1});
  if (edges[2]) face({0, 0, -1}, -90.0f, {1, 0, 0});
  if (edges[3]) face({0, 0, 1}, 90.0f, {1, 0, 0});
}

// A wide slab (the ground, a road) goes out as tiles: the software rasterizer spends far more on
// one huge triangle crossing the view than on small ones, and tiles out of sight are culled.
void AddSolidTiled(Shape shape, const Mat4& model, glm::vec4 color, DrawList& out) {
  // A side of exactly so many tiles, give or take rounding from the rotation, takes no more.
  const int across = int(std::ceil(glm::length(Vec3(model[0])) / kTileMetres - 1e-3f));
  const int along = int(std::ceil(glm::length(Vec3(model[2])) / kTileMetres - 1e-3f));
  if ((shape != Shape::Box && shape != Shape::Plane) || (across <= 1 && along <= 1)) {
    out.AddSolid(shape, model, color);
    return;
  }
  const Vec3 tileScale(1.0f / float(across), 1.0f, 1.0f / float(along));
  for (int i = 0; i < across; ++i)
    for (int j = 0; j < along; ++j) {
      const Vec3 offset((float(i) + 0.5f) * tileScale.x - 0.5f, 0.0f,
                        (float(j) + 0.5f) * tileScale.z - 0.5f);
      const Mat4 tile = glm::scale(glm::translate(model, offset), tileScale);
      bool edges[4] = {i == 0, i == across - 1, j == 0, j == along - 1};
      if (shape == Shape::Box)
        AddBoxTile(tile, edges, color, out);
      else
        out.AddSolid(shape, tile, color);
    }
}

void AddMesh(const MeshRenderer& mesh, const BodyInterpolator& bodies, const GatherFrame& frame,
             DrawList& out) {
  const Mat4 model = bodies.DrawMatrix(mesh.gameObject(), frame.stepFraction);
  const Shape shape = ShapeNamed(mesh.shape);
  if (mesh.color.w < 0.99f)
    out.AddTranslucent(shape, model, mesh.color);
  else
    AddSolidTiled(shape, model, mesh.color, out);
  if (mesh.castShadow) AddFootprintShadow(mesh.gameObject(), model, out);
}

// The still meshes, marked as the list's still part, then the moving ones.
void AddMeshes(const World& world, const BodyInterpolator& bodies, const GatherFrame& frame,
               DrawList& out) {
  std::vector<const MeshRenderer*> moving;
  for (const MeshRenderer* mesh : world.FindAll<MeshRenderer>()) {
    if (!mesh->IsEnabled() || UnderFigure(mesh->gameObject())) continue;
    if (frame.still && frame.still->Still(mesh->gameObject()))
      AddMesh(*mesh, bodies, frame, out);
    else
      moving.push_back(mesh);
  }
  out.MarkStill();
  for (const MeshRenderer* mesh : moving) AddMesh(*mesh, bodies, frame, out);
}

void AddFigures(const World& world, const BodyInterpolator& bodies, const GatherFrame& frame,
                DrawList& out) {
  for (const CharacterFigure* figure : world.FindAll<CharacterFigure>()) {
    if (!figure->IsEnabled()) continue;
    const GameObject& object = figure->gameObject();
    // A model object is lifted to its mesh's centre above its character; the figure stands on
    // the character's feet instead.
    const Mat4 root = glm::translate(
        Unscaled(bodies.DrawMatrix(object, frame.stepFraction)),
        Vec3(0.0f, object.Parent() ? -object.transform().LocalPosition().y : 0.0f, 0.0f));
    const Animator* animator = object.Get<Animator>();
    const float speed = animator ? animator->speed : 1.0f;
    AddFigure(*figure, MotionOf(object), float(frame.gameSeconds) * speed, root, out);
    AddGroundShadow(
        object, Vec3(root[3]),
        figure->body == CharacterFigure::kCrawler ? 0.4f * figure->height : 0.25f * figure->height,
        out);
  }
}

// A checkpoint's column: a soft outer shell, a brighter core and sparks rising through it.
void AddGlow(const ParticleSystem& p, Vec3 base, float t, DrawList& out) {
  const float pulse = 0.85f + 0.15f * std::sin(t * 4.0f);
  const Vec3 centre = base + Vec3(0, p.height * 0.5f, 0);
  glm::vec4 shell = p.color;
  shell.w *= 0.35f * pulse;
  out.AddTranslucent(
      Shape::Cylinder,
      glm::scale(glm::translate(Mat4(1.0f), centre), Vec3(p.radius * 2, p.height, p.radius * 2)),
      shell);
  glm::vec4 core = p.color;
  core.w *= 0.5f * pulse;
  out.AddTranslucent(Shape::Cylinder,
                     glm::scale(glm::translate(Mat4(1.0f), centre),
                                Vec3(p.radius * 0.8f, p.height, p.radius * 0.8f)),
                     core);
  for (int i = 0; i < 8; ++i) {
    const float phase = std::fmod(t * 0.5f + float(i) * 0.125f, 1.0f);
    const float angle = float(i) * 2.4f + t;
    const Vec3 at = base + Vec3(std::cos(angle) * p.radius * 0.7f, phase * p.height,
                                std::sin(angle) * p.radius * 0.7f);
    glm::vec4 spark{1.0f, 1.0f, 0.85f, (1.0f - phase) * p.color.w};
    out.AddTranslucent(Shape::Sphere, glm::scale(glm::translate(Mat4(1.0f), at), Vec3(0.15f)),
                       spark);
  }
}

// Rain falls in a column around the eye, each drop on its own repeating path.
void AddRain(const ParticleSystem& p, Vec3 eye, float t, DrawList& out) {
  // Dense, long and nearly opaque near the eye, so a child sees it is raining at a glance.
  glm::vec4 drop = p.color;
  drop.w = std::max(drop.w, 0.75f);
  for (int i = 0; i < kRainDrops; ++i) {
    const float u = std::fmod(float(i) * 0.618034f, 1.0f),
                v = std::fmod(float(i) * 0.414214f, 1.0f);
    const float fall = std::fmod(t * 1.3f + float(i) * 0.37f, 1.0f);
    const Vec3 at{eye.x + (u - 0.5f) * 2 * kRainRadius, eye.y + 12.0f - fall * 18.0f,
                  eye.z + (v - 0.5f) * 2 * kRainRadius};
    out.AddTranslucent(Shape::Box,
                       glm::scale(glm::translate(Mat4(1.0f), at), Vec3(0.05f, 0.9f, 0.05f)), drop);
  }
}

void AddParticles(const World& world, const GatherFrame& frame, DrawList& out) {
  const float t = float(frame.gameSeconds);
  for (const ParticleSystem* p : world.FindAll<ParticleSystem>()) {
    if (!p->IsPlaying() || !p->IsEnabled()) continue;
    const Vec3 base = p->transform().Position();
    if (p->effect == "rain")
      AddRain(*p, frame.eye, t, out);
    else
      AddGlow(*p, base, t, out);
  }
}

}  // namespace

void GatherScene(const World& world, const BodyInterpolator& bodies, const GatherFrame& frame,
                 DrawList& out) {
  out.Clear();
  if (frame.still) frame.still->BeginGather();
  AddMeshes(world, bodies, frame, out);
  AddFigures(world, bodies, frame, out);
  AddParticles(world, frame, out);
}

}  // namespace ft::view
