/*
 * Chooses a motion for a figure from its animation components and adds the figure's parts, as
 * posed primitives, to a DrawList. MotionOf picks the motion; AddFigure turns it and the time into
 * matrices, through a Pose of joint angles for a biped and directly for a crawler. Nothing is kept
 * between calls, so the same figure, motion and time give the same shapes. Part sizes are shares
 * of the figure's height, and +z is the front.
 */
#include "view/FigurePose.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.hpp"
#include "platform/media/Animation.hpp"
#include "platform/media/Animator.hpp"
#include "platform/media/CharacterFigure.hpp"
#include "platform/physics/CharacterController.hpp"
#include "view/DrawList.hpp"

namespace ft::view {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

bool Contains(const std::string& haystack, std::string_view needle) {
  return haystack.find(needle) != std::string::npos;
}

// Angles of one pose in degrees (positive swings a limb forward) and offsets in body heights.
struct Pose {
  float leftLeg = 0, rightLeg = 0, leftArm = 0, rightArm = 0;
  float lean = 0;     // torso forward
  float bob = 0;      // whole body up
  float lying = 0;    // whole body tipped backwards (dying)
  float sitDrop = 0;  // hips lowered
};

// Builds the pose from time alone; s runs one full cycle a second. For Walk at t = 0.25, s is 1:
// left leg 25, right leg -25, left arm -20, right arm 20, so each arm swings against the leg on
// its side. Fields a motion leaves out stay 0.
Pose PoseFor(Motion motion, float t) {
  Pose p;
  const float s = std::sin(t * kTau);
  switch (motion) {
    case Motion::Idle:
      p.bob = 0.005f * std::sin(t * kTau * 0.5f);
      p.leftArm = p.rightArm = 3.0f * std::sin(t * kTau * 0.5f);
      break;
    case Motion::Walk:
      p.leftLeg = 25 * s, p.rightLeg = -25 * s, p.leftArm = -20 * s, p.rightArm = 20 * s;
      p.bob = 0.015f * std::abs(s);
      break;
    case Motion::Run: {
      const float r = std::sin(t * kTau * 1.6f);
      p.leftLeg = 45 * r, p.rightLeg = -45 * r, p.leftArm = -50 * r, p.rightArm = 50 * r;
      p.lean = 12, p.bob = 0.04f * std::abs(r);
      break;
    }
    case Motion::Jump:  // shown in the air only, where the body is already lifted: no bob
      p.leftLeg = p.rightLeg = 30, p.leftArm = p.rightArm = 150;
      break;
    case Motion::Attack:
      // The max holds the arm at 40 for half of each half-second cycle; at t = 0.125 the sine is 1
      // and the arm reaches 100.
      p.rightArm = 40 + 60 * std::max(0.0f, std::sin(t * kTau * 2.0f)), p.leftArm = -10;
      p.lean = 8;
      break;
    case Motion::Eat:
      p.rightArm = 120 + 15 * s, p.leftArm = 30;
      break;
    case Motion::Sit:
      p.leftLeg = p.rightLeg = 90, p.leftArm = p.rightArm = 20, p.sitDrop = 0.3f;
      break;
    case Motion::Die:
      p.lying = 90, p.leftArm = p.rightArm = 160;
      break;
  }
  return p;
}

// The pivot is the limb's upper end: the shape is moved down by half its length before the turn
// takes effect, so it swings from there and not about its middle. Negating the angle makes
// positive degrees carry the lower end towards +z. Scale comes last in the chain so that it
// stretches the shape alone, not the offsets.
Mat4 Limb(const Mat4& base, Vec3 pivot, float degrees, Vec3 size) {
  Mat4 m = glm::translate(base, pivot);
  m = glm::rotate(m, glm::radians(-degrees), Vec3(1, 0, 0));
  m = glm::translate(m, Vec3(0, -size.y * 0.5f, 0));
  return glm::scale(m, size);
}

Mat4 Part(const Mat4& base, Vec3 centre, Vec3 size) {
  return glm::scale(glm::translate(base, centre), size);
}

void AddBiped(const CharacterFigure& f, const Pose& p, const Mat4& root, DrawList& out) {
  const float h = f.height;
  // Sitting puts the hips at 0.46 - 0.3 = 0.16 of the height, while the legs at 90 degrees point
  // straight ahead.
  Mat4 body = glm::translate(root, Vec3(0, h * (p.bob - p.sitDrop), 0));
  // Raised by 0.15 of the height before tipping, since the body turns about its root at the feet
  // and would otherwise lie half below that level.
  if (p.lying != 0)
    body = glm::rotate(glm::translate(body, Vec3(0, 0.15f * h, 0)), glm::radians(-p.lying),
                       Vec3(1, 0, 0));
  const float hip = 0.46f * h, legLength = 0.46f * h, legWidth = 0.13f * h;
  out.AddSolid(Shape::Capsule,
               Limb(body, {-0.08f * h, hip, 0}, p.leftLeg, {legWidth, legLength, legWidth}),
               f.trousersColor);
  out.AddSolid(Shape::Capsule,
               Limb(body, {0.08f * h, hip, 0}, p.rightLeg, {legWidth, legLength, legWidth}),
               f.trousersColor);
  // Arms, head and hat hang from this matrix and follow the lean; the legs hang from body and do
  // not.
  const Mat4 torso =
      glm::rotate(glm::translate(body, Vec3(0, hip, 0)), glm::radians(p.lean), Vec3(1, 0, 0));
  out.AddSolid(Shape::Capsule, Part(torso, {0, 0.17f * h, 0}, {0.3f * h, 0.4f * h, 0.2f * h}),
               f.shirtColor);
  if (f.skirt)
    out.AddSolid(Shape::Cone, Part(torso, {0, -0.03f * h, 0}, {0.34f * h, 0.22f * h, 0.26f * h}),
                 f.shirtColor);
  const float shoulder = 0.33f * h, armLength = 0.34f * h, armWidth = 0.1f * h;
  out.AddSolid(Shape::Capsule,
               Limb(torso, {-0.2f * h, shoulder, 0}, p.leftArm, {armWidth, armLength, armWidth}),
               f.shirtColor);
  out.AddSolid(Shape::Capsule,
               Limb(torso, {0.2f * h, shoulder, 0}, p.rightArm, {armWidth, armLength, armWidth}),
               f.shirtColor);
  const Vec3 headCentre{0, 0.44f * h, 0};
  out.AddSolid(Shape::Sphere, Part(torso, headCentre, Vec3(0.22f * h)), f.skinColor);
  out.AddSolid(
      Shape::Sphere,
      Part(torso, headCentre + Vec3(0, 0.04f * h, -0.015f * h), {0.235f * h, 0.16f * h, 0.23f * h}),
      f.hairColor);
  // Eyes, so a child sees which way a figure faces.
  for (float side : {-1.0f, 1.0f})
    out.AddSolid(
        Shape::Sphere,
        Part(torso, headCentre + Vec3(side * 0.045f * h, 0.01f * h, 0.1f * h), Vec3(0.035f * h)),
        {0.1f, 0.1f, 0.12f, 1.0f});
  if (f.hat)
    out.AddSolid(Shape::Cylinder,
                 Part(torso, headCentre + Vec3(0, 0.12f * h, 0), {0.34f * h, 0.03f * h, 0.34f * h}),
                 f.hatColor);
}

void AddCrawler(const CharacterFigure& f, Motion motion, float t, const Mat4& root, DrawList& out) {
  const float k = f.height;  // length, nose to tail
  Mat4 body = root;
  // A half turn about z puts the crawler on its back; with the lift, its body centre ends at 0.2k
  // - 0.18k = 0.02k instead of -0.18k.
  if (motion == Motion::Die)
    body = glm::rotate(glm::translate(root, Vec3(0, 0.2f * k, 0)), glm::pi<float>(), Vec3(0, 0, 1));
  const bool moving = motion == Motion::Walk || motion == Motion::Run;
  const float step = moving ? std::sin(t * kTau * 3.0f) : 0.0f;
  out.AddSolid(Shape::Sphere, Part(body, {0, 0.18f * k, 0}, {0.55f * k, 0.25f * k, 0.8f * k}),
               f.shirtColor);
  // Tail segments arching over the back; the sting strikes forward when attacking.
  const float strike =
      motion == Motion::Attack ? 25.0f * std::max(0.0f, std::sin(t * kTau * 2.0f)) : 0.0f;
  Mat4 segment = glm::translate(body, Vec3(0, 0.22f * k, -0.38f * k));
  for (int i = 0; i < 4; ++i) {
    segment = glm::rotate(segment, glm::radians(-32.0f - strike * 0.5f), Vec3(1, 0, 0));
    out.AddSolid(Shape::Sphere, Part(segment, {0, 0, -0.08f * k}, Vec3(0.16f * k)), f.shirtColor);
    segment = glm::translate(segment, Vec3(0, 0, -0.14f * k));
  }
  out.AddSolid(Shape::Cone,
               glm::rotate(Part(segment, {0, 0, -0.04f * k}, Vec3(0.1f * k)), glm::radians(-90.0f),
                           Vec3(1, 0, 0)),
               f.hairColor);
  const float pinch = motion == Motion::Attack ? 0.06f * std::sin(t * kTau * 4.0f) : 0.0f;
  for (float side : {-1.0f, 1.0f}) {
    out.AddSolid(Shape::Sphere,
                 Part(body, {side * (0.3f * k + pinch), 0.15f * k, 0.5f * k},
                      {0.2f * k, 0.12f * k, 0.26f * k}),
                 f.trousersColor);
    for (int leg = 0; leg < 3; ++leg) {
      // Neighbouring legs get opposite signs. The side factor undoes the mirroring of left and
      // right, so both legs of a pair move the same way along the body, by up to 15 degrees.
      const float swing = (leg % 2 ? step : -step) * side * 15.0f;
      Mat4 m =
          glm::translate(body, Vec3(side * 0.22f * k, 0.12f * k, (0.15f - 0.15f * float(leg)) * k));
      // The order matters: the leg is first spread 60 degrees outwards about z, then swung about
      // the body's upright axis at its joint.
      m = glm::rotate(m, glm::radians(swing), Vec3(0, 1, 0));
      m = glm::rotate(m, glm::radians(side * 60.0f), Vec3(0, 0, 1));
      out.AddSolid(Shape::Capsule, Part(m, {0, -0.12f * k, 0}, {0.05f * k, 0.26f * k, 0.05f * k}),
                   f.trousersColor);
    }
  }
}

// Off the ground: the last move of the character's controller (on the figure's object or on the
// character above its model) touched nothing below.
bool Airborne(const GameObject& figureObject) {
  // A figure with no controller counts as grounded, so a set "jump" alone does not show as a jump.
  const CharacterController* controller = figureObject.GetInParent<CharacterController>();
  return controller && !controller->IsGrounded();
}

}  // namespace

Motion MotionNamed(std::string_view name) {
  std::string lower(name);
  // The lambda takes an unsigned char because tolower is undefined for negative values other than
  // EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The first word found anywhere in the name wins, so the order is part of the logic: "death"
  // contains "eat" and must be met before it, and "walk_to_sit" gives Sit. A name with none of
  // them is Idle.
  static constexpr std::array<std::pair<std::string_view, Motion>, 11> kWords{{
      {"die", Motion::Die},
      {"dead", Motion::Die},
      {"death", Motion::Die},
      {"sit", Motion::Sit},
      {"eat", Motion::Eat},
      {"attack", Motion::Attack},
      {"strike", Motion::Attack},
      {"jump", Motion::Jump},
      {"run", Motion::Run},
      {"walk", Motion::Walk},
      {"idle", Motion::Idle},
  }};
  for (const auto& [word, motion] : kWords)
    if (Contains(lower, word)) return motion;
  return Motion::Idle;
}

Motion MotionOf(const GameObject& figureObject) {
  const Animator* animator = figureObject.Get<Animator>();
  if (animator) {
    for (std::string_view name : {"run", "walk"})
      if (animator->GetBool(std::string(name))) return MotionNamed(name);
    // Every take-off sets "jump" and nothing clears it: it stands for the jump under way only
    // while the character is off the ground.
    if (animator->GetBool("jump") && Airborne(figureObject)) return Motion::Jump;
  }
  // Reached also when "jump" is set on the ground; a current clip's name goes ahead of the
  // animator's state.
  if (const Animation* animation = figureObject.Get<Animation>())
    if (!animation->Current().empty()) return MotionNamed(animation->Current());
  return animator ? MotionNamed(animator->state) : Motion::Idle;
}

void AddFigure(const CharacterFigure& figure, Motion motion, float animationSeconds,
               const Mat4& root, DrawList& out) {
  if (figure.body == CharacterFigure::kCrawler)
    AddCrawler(figure, motion, animationSeconds, root, out);
  else
    AddBiped(figure, PoseFor(motion, animationSeconds), root, out);
}

}  // namespace ft::view
