/*
 * Paints the view's pictures in code, from a name to RGBA pixels. DrawPicture tests the name
 * against patterns, exact names and substrings in a fixed order and calls the function that paints
 * the match, or falls back to plain white. Most of these functions lay shapes over one another
 * with a Painter, back to front, and then take the pixels out of it. PictureCache::Get turns the
 * result into a texture and keeps it under its name, so the slow per-pixel work is done once for a
 * name. PictureLabel reads the same level names to give the number that goes on the card.
 */
#include "view/Pictures.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <regex>

#include <glm/gtc/constants.hpp>

#include "platform/Math.hpp"

namespace ft::view {

namespace {

// A small signed-distance painter: every shape is a distance function in picture units (the
// picture spans 0..1 across its width, y down), blended with an anti-aliased edge.
class Painter {
 public:
  // Starts with every byte zero, which is fully transparent, so whatever no shape covers stays
  // see-through.
  Painter(int width, int height)
      : pixels_{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4, 0)} {}

  using Distance = std::function<float(Vec2)>;
  // Paints one layer over what is already there, so calls run from back to front. The distance is
  // negative inside the shape and positive outside. It is called for each pixel before Fill
  // returns, which is why the lambdas below may capture locals by reference.
  void Fill(const Distance& distance, glm::vec4 color) {
    // Both axes are divided by the width, which keeps circles round in oblong pictures; y then
    // runs from 0 to Aspect(), 0.375 for 256 by 96.
    const float pixel = 1.0f / float(pixels_.width);
    for (int y = 0; y < pixels_.height; ++y)
      for (int x = 0; x < pixels_.width; ++x) {
        const Vec2 p{(float(x) + 0.5f) * pixel, (float(y) + 0.5f) * pixel};
        // The edge fades over one pixel: a centre right on the outline gets 0.5, one half a pixel
        // inside gets 1 and one half a pixel outside gets 0.
        const float coverage = std::clamp(0.5f - distance(p) / pixel, 0.0f, 1.0f);
        if (coverage > 0.0f) Blend(x, y, color, coverage);
      }
  }
  float Aspect() const { return float(pixels_.height) / float(pixels_.width); }
  // Moves the pixels out, so this is the last call on a painter.
  Pixels Take() { return std::move(pixels_); }

 private:
  // Lays a colour over the stored one, with alpha kept separate from the colour (not
  // premultiplied). Dividing by outA is what keeps soft edges from darkening: white at coverage
  // 0.5 over an empty pixel gives a = 0.5 and outA = 0.5, so the colour is 0.5 / 0.5 = 1 and only
  // the alpha is half.
  void Blend(int x, int y, glm::vec4 c, float coverage) {
    std::uint8_t* px = &pixels_.rgba[(std::size_t(y) * pixels_.width + x) * 4];
    const float a = c.w * coverage, keep = 1.0f - a;
    const float oldA = px[3] / 255.0f, outA = a + oldA * keep;
    for (int i = 0; i < 3; ++i) {
      const float old = px[i] / 255.0f;
      // An outA of zero means that both layers are fully transparent; the test avoids dividing by
      // it.
      const float mixed = outA > 0 ? (c[i] * a + old * oldA * keep) / outA : 0.0f;
      px[i] = std::uint8_t(std::lround(std::clamp(mixed, 0.0f, 1.0f) * 255));
    }
    px[3] = std::uint8_t(std::lround(std::clamp(outA, 0.0f, 1.0f) * 255));
  }
  Pixels pixels_;
};

// half is the full half-size with the rounding included: the box is shrunk by radius, measured,
// and grown back by it. The length term measures outside the shrunk box and the min term inside
// it. With half 0.1 by 0.1 and radius 0.02, the centre has q = -0.08 on both axes and comes out as
// -0.08 - 0.02 = -0.1.
float RoundRect(Vec2 p, Vec2 centre, Vec2 half, float radius) {
  const Vec2 q = glm::abs(p - centre) - half + Vec2(radius);
  return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
float Circle(Vec2 p, Vec2 centre, float radius) {
  return glm::length(p - centre) - radius;
}
// The band lies half its width to either side of the radius: 0.45 with width 0.04 covers 0.43 to
// 0.47.
float Ring(Vec2 p, Vec2 centre, float radius, float width) {
  return std::abs(Circle(p, centre, radius)) - width * 0.5f;
}
// A convex polygon given counter-clockwise in picture units (y down).
float Polygon(Vec2 p, std::initializer_list<Vec2> points) {
  // The result is the largest of the signed distances to the edges' lines, so a point is inside
  // only when it is behind every edge. This holds for convex outlines alone, and concave shapes
  // have to be joined from several polygons with std::min. Neighbouring corners must differ, since
  // a zero-length edge has no normal.
  const std::vector<Vec2> v(points);
  // Edge normals point outwards whichever way round the corners are listed.
  float twiceArea = 0.0f;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const Vec2 a = v[i], b = v[(i + 1) % v.size()];
    // The sign of this sum tells which way round the corners run. Both ways occur below: the jump
    // arrow gives a negative sum, the brake octagon a positive one.
    twiceArea += a.x * b.y - b.x * a.y;
  }
  const float outwards = twiceArea >= 0.0f ? 1.0f : -1.0f;
  float d = -1e9f;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const Vec2 a = v[i], b = v[(i + 1) % v.size()];
    const Vec2 n = outwards * glm::normalize(Vec2(b.y - a.y, a.x - b.x));
    d = std::max(d, glm::dot(p - a, n));
  }
  return d;
}

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kInk{0.15f, 0.18f, 0.3f, 1};
constexpr glm::vec4 kShade{0, 0, 0, 0.18f};

// 4 by 4 pixels of 4 bytes make the 64 bytes, all 255: opaque white.
Pixels Plain() {
  return Pixels{4, 4, std::vector<std::uint8_t>(64, 255)};
}

// A friendly rounded button in its own colour: a darker rim, the face and a faint gloss along
// its top edge, away from the label, so white labels read on every one (contrast 4.5:1).
Pixels ButtonPicture(glm::vec4 face) {
  Painter p(256, 96);
  const float h = p.Aspect();
  const glm::vec4 rim{glm::vec3(face) * 0.7f, 1.0f};
  // The rim reaches from 0.03 to 0.97 of the height and the face from 0.07 to 0.87, so more of the
  // rim shows below the face than above it, which makes the button look raised.
  p.Fill([&](Vec2 q) { return RoundRect(q, {0.5f, h * 0.5f}, {0.49f, h * 0.47f}, 0.16f); }, rim);
  p.Fill([&](Vec2 q) { return RoundRect(q, {0.5f, h * 0.47f}, {0.47f, h * 0.4f}, 0.14f); }, face);
  p.Fill(
      [&](Vec2 q) {
        return RoundRect(q, {0.5f, h * 0.16f}, {0.4f, h * 0.05f}, 0.03f);
      },
      {1, 1, 1, 0.2f});
  return p.Take();
}

// Each kind of button in a colour a child can tell apart: go and safe answers are green, stop
// and leaving are red. Every face is dark enough for white text.
glm::vec4 ButtonColor(const std::string& name) {
  constexpr glm::vec4 kGreen{0.12f, 0.5f, 0.12f, 1}, kRed{0.78f, 0.14f, 0.12f, 1},
      kOrange{0.7f, 0.27f, 0.0f, 1}, kPurple{0.45f, 0.2f, 0.7f, 1}, kBlue{0.12f, 0.36f, 0.75f, 1},
      kGold{0.6f, 0.38f, 0.0f, 1}, kTeal{0.0f, 0.42f, 0.48f, 1}, kSlate{0.3f, 0.35f, 0.45f, 1};
  // The first word found anywhere in the name wins, so the order matters. "buttonok" also contains
  // "no", across the end of "button", and is green only because "ok" stands before "no". Check
  // short new words against whole button names.
  static const std::pair<std::string_view, glm::vec4> kColors[] = {
      {"play", kGreen},     {"ok", kGreen},     {"yes", kGreen},    {"stay", kGreen},
      {"exit", kRed},       {"no", kRed},       {"delete", kRed},   {"coins", kGold},
      {"rate", kTeal},      {"skins", kPurple}, {"reset", kOrange}, {"back", kBlue},
      {"settings", kSlate}, {"minus", kBlue},   {"plus", kBlue},    {"answer", kBlue},
  };
  std::string lower = name;
  // tolower is undefined for negative values other than EOF, hence the unsigned char.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  for (const auto& [word, color] : kColors)
    if (lower.find(word) != std::string::npos) return color;
  return kBlue;
}

// Panels are deep blue with a light rim: white text reads on them.
Pixels PanelPicture(glm::vec4 face) {
  Painter p(256, 192);
  const float h = p.Aspect();
  p.Fill(
      [&](Vec2 q) {
        return RoundRect(q, {0.5f, h * 0.5f}, {0.49f, h * 0.49f}, 0.08f);
      },
      {0.85f, 0.92f, 1.0f, 1});
  // The face is laid over an opaque rim, so an alpha below 1 does not make the panel see-through
  // there; it lets some of the rim's light colour in. At 0.94 the face keeps 6% of it, and the
  // alpha still ends as 0.94 + 0.06 = 1.
  p.Fill([&](Vec2 q) { return RoundRect(q, {0.5f, h * 0.5f}, {0.475f, h * 0.475f}, 0.07f); }, face);
  return p.Take();
}

// A rounded bar: the track of a loading or health bar, or its fill.
Pixels BarPicture(glm::vec4 color) {
  Painter p(256, 32);
  const float h = p.Aspect();
  // A radius of half the height makes both ends half circles. The shape fills the picture from
  // edge to edge, with no margin.
  p.Fill([&](Vec2 q) { return RoundRect(q, {0.5f, h * 0.5f}, {0.5f, h * 0.5f}, h * 0.5f); }, color);
  return p.Take();
}

// Bytes go round in the order red, green, blue, alpha, which i % 4 picks. There is no clamping
// here, so the channels must lie in 0..1; an alpha of 0.55 is stored as 140.
Pixels Solid(glm::vec4 color) {
  Pixels p{4, 4, std::vector<std::uint8_t>(64)};
  for (std::size_t i = 0; i < 64; ++i)
    p.rgba[i] = std::uint8_t(std::lround(color[int(i % 4)] * 255));
  return p;
}

// Backgrounds: a sky gradient with hills and soft clouds, tinted by the image colour.
Pixels BackgroundPicture() {
  Painter p(512, 288);
  const float h = p.Aspect();
  p.Fill(
      [&](Vec2 q) {
        // Half-sizes of 0.6 push the outline past the picture's borders, so no soft edge shows
        // there. The next fill lightens the top two fifths.
        return RoundRect(q, {0.5f, h * 0.5f}, {0.6f, h * 0.6f}, 0.0f);
      },
      {0.55f, 0.8f, 1.0f, 1});
  p.Fill(
      [&](Vec2 q) {
        return RoundRect(q, {0.5f, h * 0.2f}, {0.6f, h * 0.2f}, 0.0f);
      },
      {0.7f, 0.88f, 1.0f, 1});
  for (Vec2 c : {Vec2(0.2f, 0.15f), Vec2(0.62f, 0.1f), Vec2(0.85f, 0.22f)})
    p.Fill(
        [&](Vec2 q) {
          // Both circles of a cloud go into one fill. As two fills, their overlap would be blended
          // twice at alpha 0.9 and show as a brighter patch.
          return std::min(Circle(q, c, 0.05f), Circle(q, c + Vec2(0.05f, 0.01f), 0.04f));
        },
        {1, 1, 1, 0.9f});
  // The hills are the tops of large circles centred below the picture: 0.35 below the bottom with
  // radius 0.55 leaves a crest 0.2 above it. They come after the clouds and would cover any that
  // hung that low.
  p.Fill([&](Vec2 q) { return Circle(q, {0.25f, h + 0.35f}, 0.55f); }, {0.45f, 0.78f, 0.35f, 1});
  p.Fill([&](Vec2 q) { return Circle(q, {0.8f, h + 0.45f}, 0.6f); }, {0.38f, 0.7f, 0.3f, 1});
  return p.Take();
}

// A round on-screen button with an icon on it.
Pixels RoundButton(const std::function<void(Painter&)>& icon) {
  // The icon is painted last, on the same painter, so it lies over the disc and its ring. The
  // ring's outer edge, 0.45 + 0.02, meets the disc's edge at 0.47.
  Painter p(128, 128);
  p.Fill([](Vec2 q) { return Circle(q, {0.5f, 0.5f}, 0.47f); }, {0.12f, 0.2f, 0.4f, 0.85f});
  p.Fill([](Vec2 q) { return Ring(q, {0.5f, 0.5f}, 0.45f, 0.04f); }, {1, 1, 1, 0.9f});
  icon(p);
  return p.Take();
}

// A locked level: a grey tile with a padlock in its lower half, its number above the lock.
Pixels Lock() {
  Painter p(160, 160);
  // The same tile as below, moved down by 0.04, so a strip of it shows under the tile as a shadow.
  p.Fill([](Vec2 q) { return RoundRect(q, {0.5f, 0.52f}, {0.46f, 0.46f}, 0.12f); }, kShade);
  p.Fill(
      [](Vec2 q) {
        return RoundRect(q, {0.5f, 0.48f}, {0.46f, 0.46f}, 0.12f);
      },
      {0.3f, 0.32f, 0.38f, 1});
  p.Fill(
      [](Vec2 q) {
        // std::max intersects two shapes: here it keeps the part of the ring above y = 0.68, which
        // is where the padlock's body begins (0.78 - 0.1). Move the two together, or a gap opens
        // between shackle and body.
        return std::max(Ring(q, {0.5f, 0.66f}, 0.09f, 0.045f), q.y - 0.68f);
      },
      {0.85f, 0.85f, 0.9f, 1});
  p.Fill(
      [](Vec2 q) {
        return RoundRect(q, {0.5f, 0.78f}, {0.15f, 0.1f}, 0.03f);
      },
      {1.0f, 0.78f, 0.2f, 1});
  p.Fill(
      [](Vec2 q) {
        return std::min(Circle(q, {0.5f, 0.76f}, 0.028f),
                        RoundRect(q, {0.5f, 0.81f}, {0.012f, 0.04f}, 0.006f));
      },
      kInk);
  return p.Take();
}

// An open level: a bright blue card with its number (the label) on it.
Pixels LevelCard() {
  Painter p(160, 160);
  // Shadow and outer tile have the same measures as in Lock, so open and locked levels line up
  // side by side.
  p.Fill([](Vec2 q) { return RoundRect(q, {0.5f, 0.52f}, {0.46f, 0.46f}, 0.12f); }, kShade);
  p.Fill(
      [](Vec2 q) {
        return RoundRect(q, {0.5f, 0.48f}, {0.46f, 0.46f}, 0.12f);
      },
      {0.85f, 0.92f, 1.0f, 1});
  p.Fill(
      [](Vec2 q) {
        return RoundRect(q, {0.5f, 0.48f}, {0.42f, 0.42f}, 0.1f);
      },
      {0.12f, 0.36f, 0.75f, 1});
  return p.Take();
}

// A five-pointed gold star: a finished level.
Pixels Star() {
  Painter p(128, 128);
  const auto star = [](Vec2 q) {
    // The star as the union of five triangles from its centre to each point and its sides.
    float d = 1e9f;
    // Angles start at -90 degrees, which is up because y runs down, and step by 72. Each piece is
    // a convex kite from the centre out to a tip at 0.45, with the hollows of radius 0.19 at 36
    // degrees to either side. Polygon could not take the whole star at once, as its outline is
    // concave. The first tip lands at (0.5, 0.08).
    for (int i = 0; i < 5; ++i) {
      const float a = glm::radians(-90.0f + 72.0f * float(i));
      const float l = glm::radians(-90.0f + 72.0f * float(i) - 36.0f);
      const float r = glm::radians(-90.0f + 72.0f * float(i) + 36.0f);
      const Vec2 c{0.5f, 0.53f};
      const Vec2 tip = c + 0.45f * Vec2(std::cos(a), std::sin(a));
      const Vec2 left = c + 0.19f * Vec2(std::cos(l), std::sin(l));
      const Vec2 right = c + 0.19f * Vec2(std::cos(r), std::sin(r));
      d = std::min(d, Polygon(q, {tip, left, c, right}));
    }
    return d;
  };
  // Taking 0.03 off the distance moves the outline outwards by that much; the gold star painted
  // over it leaves the rest as a brown rim.
  p.Fill([&](Vec2 q) { return star(q) - 0.03f; }, {0.45f, 0.25f, 0.0f, 1});
  p.Fill(star, {1.0f, 0.8f, 0.1f, 1});
  return p.Take();
}

// A skin still to come: a purple card with a child's outline and a padlock on it, its lower
// band left plain for a label.
Pixels LockedSkin() {
  // The picture is taller than it is wide, so h is 1.33 and heights are given as shares of it. The
  // figure ends at 0.59 of the height, and the card below that stays plain.
  Painter p(150, 200);
  const float h = p.Aspect();
  p.Fill(
      [&](Vec2 q) {
        return RoundRect(q, {0.5f, h * 0.5f}, {0.48f, h * 0.48f}, 0.1f);
      },
      {0.85f, 0.8f, 0.95f, 1});
  p.Fill(
      [&](Vec2 q) {
        return RoundRect(q, {0.5f, h * 0.5f}, {0.44f, h * 0.46f}, 0.08f);
      },
      {0.36f, 0.16f, 0.56f, 1});
  const glm::vec4 outline{0.6f, 0.5f, 0.75f, 1};
  p.Fill([&](Vec2 q) { return Circle(q, {0.5f, h * 0.2f}, 0.13f); }, outline);
  p.Fill(
      [&](Vec2 q) {
        return RoundRect(q, {0.5f, h * 0.45f}, {0.2f, h * 0.14f}, 0.08f);
      },
      outline);
  p.Fill(
      [&](Vec2 q) {
        // The shackle is cut at 0.37 of the height, the top edge of the body painted next (0.43 -
        // 0.06).
        return std::max(Ring(q, {0.5f, h * 0.36f}, 0.08f, 0.04f), q.y - h * 0.37f);
      },
      {0.95f, 0.95f, 1, 1});
  p.Fill(
      [&](Vec2 q) {
        return RoundRect(q, {0.5f, h * 0.43f}, {0.13f, h * 0.06f}, 0.02f);
      },
      {1.0f, 0.78f, 0.2f, 1});
  return p.Take();
}

// A gold coin, for the coin total.
Pixels Coin() {
  Painter p(128, 128);
  p.Fill([](Vec2 q) { return Circle(q, {0.5f, 0.5f}, 0.46f); }, {0.7f, 0.45f, 0.0f, 1});
  p.Fill([](Vec2 q) { return Circle(q, {0.5f, 0.5f}, 0.38f); }, {1.0f, 0.8f, 0.15f, 1});
  p.Fill(
      [](Vec2 q) {
        return RoundRect(q, {0.5f, 0.5f}, {0.06f, 0.2f}, 0.03f);
      },
      {0.8f, 0.55f, 0.0f, 1});
  return p.Take();
}

// The first three names have looks of their own, and the touch pad and the map frame return
// without the round button. A new icon needs a branch here and an entry in DrawPicture's kIcons:
// without the entry it is never asked for and comes out plain white, without the branch it is a
// dot.
Pixels Icon(const std::string& name) {
  const glm::vec4 c = kWhite;
  if (name == "joystick")
    return RoundButton([](Painter& p) {
      p.Fill([](Vec2 q) { return Circle(q, {0.5f, 0.5f}, 0.2f); }, {1, 1, 1, 0.5f});
    });
  if (name == "touchpad") {
    Painter p(128, 128);
    p.Fill(
        [](Vec2 q) {
          return RoundRect(q, {0.5f, 0.5f}, {0.48f, 0.48f}, 0.1f);
        },
        {1, 1, 1, 0.08f});
    return p.Take();
  }
  if (name == "minimap") {
    Painter p(128, 128);
    // The frame around the square map the view draws inside it.
    p.Fill([](Vec2 q) { return RoundRect(q, {0.5f, 0.5f}, {0.49f, 0.49f}, 0.05f); }, kWhite);
    return p.Take();
  }
  return RoundButton([&](Painter& p) {
    if (name == "jump")
      p.Fill(
          [](Vec2 q) {
            // std::min joins shapes into one, here the arrow's head and its shaft, so they are
            // painted as a single layer.
            return std::min(Polygon(q, {{0.5f, 0.25f}, {0.28f, 0.5f}, {0.72f, 0.5f}}),
                            RoundRect(q, {0.5f, 0.6f}, {0.08f, 0.14f}, 0.02f));
          },
          c);
    else if (name == "fire")
      p.Fill(
          [](Vec2 q) {
            // Four narrow triangles point up, right, down and left; their bases overlap around the
            // centre and close the middle.
            return std::min({Polygon(q, {{0.5f, 0.22f}, {0.4f, 0.5f}, {0.6f, 0.5f}}),
                             Polygon(q, {{0.78f, 0.5f}, {0.5f, 0.4f}, {0.5f, 0.6f}}),
                             Polygon(q, {{0.5f, 0.78f}, {0.6f, 0.5f}, {0.4f, 0.5f}}),
                             Polygon(q, {{0.22f, 0.5f}, {0.5f, 0.6f}, {0.5f, 0.4f}})});
          },
          {1.0f, 0.75f, 0.2f, 1});
    else if (name == "eat")
      p.Fill(
          [](Vec2 q) {
            return std::min(Circle(q, {0.5f, 0.56f}, 0.2f),
                            RoundRect(q, {0.53f, 0.3f}, {0.02f, 0.07f}, 0.01f));
          },
          {0.95f, 0.3f, 0.25f, 1});
    else if (name == "throttle")  // go: a green arrowhead pointing ahead
      p.Fill(
          [](Vec2 q) {
            return Polygon(q, {{0.5f, 0.26f}, {0.26f, 0.7f}, {0.74f, 0.7f}});
          },
          {0.35f, 0.9f, 0.35f, 1});
    else if (name == "brake") {  // stop: a red octagon with a white bar, as a road sign
      p.Fill(
          [](Vec2 q) {
            // The corners lie about 0.22 from the centre, turned by 22.5 degrees so that flat
            // sides face up, down, left and right.
            return Polygon(q, {{0.703f, 0.584f},
                               {0.584f, 0.703f},
                               {0.416f, 0.703f},
                               {0.297f, 0.584f},
                               {0.297f, 0.416f},
                               {0.416f, 0.297f},
                               {0.584f, 0.297f},
                               {0.703f, 0.416f}});
          },
          {0.9f, 0.2f, 0.2f, 1});
      p.Fill([](Vec2 q) { return RoundRect(q, {0.5f, 0.5f}, {0.13f, 0.035f}, 0.015f); }, c);
    } else if (name == "sprint" || name == "right")
      p.Fill(
          [](Vec2 q) {
            return std::min(Polygon(q, {{0.3f, 0.3f}, {0.3f, 0.7f}, {0.52f, 0.5f}}),
                            Polygon(q, {{0.5f, 0.3f}, {0.5f, 0.7f}, {0.72f, 0.5f}}));
          },
          c);
    else if (name == "left")
      p.Fill(
          [](Vec2 q) {
            // The arrows of "right" mirrored, each x becoming 1 - x.
            return std::min(Polygon(q, {{0.7f, 0.7f}, {0.7f, 0.3f}, {0.48f, 0.5f}}),
                            Polygon(q, {{0.5f, 0.7f}, {0.5f, 0.3f}, {0.28f, 0.5f}}));
          },
          c);
    else if (name == "pause")
      p.Fill(
          [](Vec2 q) {
            return std::min(RoundRect(q, {0.4f, 0.5f}, {0.06f, 0.18f}, 0.02f),
                            RoundRect(q, {0.6f, 0.5f}, {0.06f, 0.18f}, 0.02f));
          },
          c);
    else if (name == "timer")
      p.Fill(
          [](Vec2 q) {
            // The two hands overlap at the centre of the ring, one reaching up to y = 0.32 and the
            // other right to x = 0.64.
            return std::min({Ring(q, {0.5f, 0.5f}, 0.24f, 0.05f),
                             RoundRect(q, {0.5f, 0.42f}, {0.02f, 0.1f}, 0.01f),
                             RoundRect(q, {0.56f, 0.5f}, {0.08f, 0.02f}, 0.01f)});
          },
          c);
    else if (name == "car")
      p.Fill(
          [](Vec2 q) {
            return std::min({RoundRect(q, {0.5f, 0.55f}, {0.26f, 0.09f}, 0.04f),
                             RoundRect(q, {0.5f, 0.43f}, {0.14f, 0.08f}, 0.04f),
                             Circle(q, {0.35f, 0.66f}, 0.06f), Circle(q, {0.65f, 0.66f}, 0.06f)});
          },
          c);
    else if (name == "speaker")  // reads the text beside it aloud: a loudspeaker with two waves
      p.Fill(
          [](Vec2 q) {
            // The last term keeps only what lies right of x = 0.57, which turns two full rings
            // into arcs clear of the cone, whose wide end is at 0.5.
            const float waves = std::max(std::min(Ring(q, {0.5f, 0.5f}, 0.13f, 0.045f),
                                                  Ring(q, {0.5f, 0.5f}, 0.22f, 0.045f)),
                                         0.57f - q.x);
            return std::min(
                {RoundRect(q, {0.33f, 0.5f}, {0.06f, 0.08f}, 0.015f),
                 Polygon(q, {{0.37f, 0.42f}, {0.5f, 0.29f}, {0.5f, 0.71f}, {0.37f, 0.58f}}),
                 waves});
          },
          c);
    else if (name == "hand" || name == "walk")
      p.Fill(
          [](Vec2 q) {
            return std::min({Circle(q, {0.5f, 0.6f}, 0.15f),
                             RoundRect(q, {0.38f, 0.4f}, {0.035f, 0.12f}, 0.03f),
                             RoundRect(q, {0.46f, 0.36f}, {0.035f, 0.14f}, 0.03f),
                             RoundRect(q, {0.54f, 0.36f}, {0.035f, 0.14f}, 0.03f),
                             RoundRect(q, {0.62f, 0.4f}, {0.035f, 0.12f}, 0.03f)});
          },
          c);
    else
      p.Fill([](Vec2 q) { return Circle(q, {0.5f, 0.5f}, 0.12f); }, c);
  });
}

// The minimap's mark for the one the player steers: an arrowhead pointing up, the way they face.
Pixels MapHeading() {
  Painter p(96, 96);
  const auto head = [](Vec2 q, float grow) {
    // The maximum with a negated distance cuts that shape out, leaving a notch in the arrowhead's
    // base. grow is taken off after the cut, so the dark rim follows the notch too.
    return std::max(Polygon(q, {{0.5f, 0.08f}, {0.14f, 0.9f}, {0.86f, 0.9f}}),
                    -Polygon(q, {{0.5f, 0.62f}, {0.1f, 1.0f}, {0.9f, 1.0f}})) -
           grow;
  };
  p.Fill([&](Vec2 q) { return head(q, 0.05f); }, kInk);
  p.Fill([&](Vec2 q) { return head(q, 0.0f); }, {1.0f, 0.95f, 0.3f, 1});
  return p.Take();
}

// The minimap's mark for the goal: a five-pointed star with a dark rim.
Pixels MapStar() {
  Painter p(96, 96);
  const auto star = [](Vec2 q, float grow) {
    const Vec2 c{0.5f, 0.53f};
    float d = 1e9f;
    for (int i = 0; i < 5; ++i) {
      // Turns are counted in fifths of a circle, clockwise from straight up: corner(0, 0.44) is
      // (0.5, 0.09), and half a turn more is the hollow 36 degrees further on.
      const auto corner = [&](float turns, float radius) {
        const float a = (turns / 5.0f) * 2.0f * glm::pi<float>();
        return c + radius * Vec2(std::sin(a), -std::cos(a));
      };
      const float k = float(i);
      d = std::min(
          d, Polygon(q, {corner(k, 0.44f), corner(k + 0.5f, 0.19f), c, corner(k - 0.5f, 0.19f)}));
    }
    return d - grow;
  };
  p.Fill([&](Vec2 q) { return star(q, 0.05f); }, kInk);
  p.Fill([&](Vec2 q) { return star(q, 0.0f); }, {1.0f, 0.8f, 0.1f, 1});
  return p.Take();
}

bool StartsWith(const std::string& s, std::string_view prefix) {
  // Searching backwards from position 0 can match only at the start, so the rest of the string is
  // not scanned.
  return s.rfind(prefix, 0) == 0;
}

// Used with regex_match, so the whole name has to fit: "level3" does, "level3_done" does not.
// PictureLabel reads the digits from the group in kLevelCard.
const std::regex kLevelCard{R"(level(\d+))"};
const std::regex kLock{R"(lock\d*)"};

}  // namespace

// The tests run from top to bottom and the first hit wins, so exact names must stay above the
// substring tests that would catch them too.
Pixels DrawPicture(const std::string& name) {
  if (std::regex_match(name, kLevelCard)) return LevelCard();
  if (std::regex_match(name, kLock)) return Lock();
  if (StartsWith(name, "button") || name == "PlayButton") return ButtonPicture(ButtonColor(name));
  // Has to come before the search for "panel" below, which would give this name the ordinary blue.
  if (name == "hint_panel") return PanelPicture({0.05f, 0.35f, 0.4f, 0.95f});
  if (name == "star") return Star();
  if (name == "coin") return Coin();
  if (name == "knob") {
    Painter p(64, 64);
    p.Fill([](Vec2 q) { return Circle(q, {0.5f, 0.5f}, 0.47f); }, kWhite);
    return p.Take();
  }
  if (name == "skin_locked") return LockedSkin();
  if (name.find("panel") != std::string::npos) return PanelPicture({0.16f, 0.27f, 0.55f, 0.94f});
  if (name == "bar_back") return BarPicture({0.08f, 0.12f, 0.28f, 0.75f});
  if (name == "bar_fill" || name == "bar") return BarPicture({0.4f, 0.85f, 0.3f, 1});
  if (name == "dim") return Solid({0, 0, 0, 0.55f});
  if (name == "fade") return Solid({0, 0, 0, 1});
  if (name.find("background") != std::string::npos) return BackgroundPicture();
  if (name == "map_heading") return MapHeading();
  if (name == "map_star") return MapStar();
  static const char* const kIcons[] = {
      "joystick", "touchpad", "minimap",  "jump", "fire",  "eat",   "sprint", "walk",   "hand",
      "car",      "brake",    "throttle", "left", "right", "pause", "timer",  "speaker"};
  for (const char* icon : kIcons)
    if (name == icon) return Icon(name);
  // A name that nothing above knows is not an error; it gets a plain white picture.
  return Plain();
}

// Level names count from 0 and labels from 1, so "level0" reads "1"; other names get an empty
// label. The digits must fit an int, as std::stoi throws when they do not.
std::string PictureLabel(const std::string& name) {
  std::smatch m;
  if (std::regex_match(name, m, kLevelCard)) return std::to_string(std::stoi(m[1].str()) + 1);
  return {};
}

// Draws a picture only when its name is asked for the first time. Unknown names are kept as well,
// each with a white texture of its own.
const Texture& PictureCache::Get(const std::string& name) {
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  return textures_.emplace(name, Texture(DrawPicture(name))).first->second;
}

}  // namespace ft::view
