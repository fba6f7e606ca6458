/*
 * Checks the view's parts one by one, none of them in a window: canvas layout, PNG output, figure
 * poses, scene gathering, body interpolation, sound mixing and drawn pictures. The scene tests
 * load JSON text into an Engine and collect what would be drawn in a DrawList, whose solid and
 * translucent lists are indexed by Shape, then count the instances and read their matrices and
 * colours. The mixer and picture tests read the produced samples and pixels directly. Each test
 * builds its own objects, but inside the interpolator and mixer tests the steps build on one
 * another, so their order matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "TempDir.hpp"
#include "platform/Engine.hpp"
#include "platform/LogCapture.hpp"
#include "platform/media/CharacterFigure.hpp"
#include "view/AudioMixer.hpp"
#include "view/BodyInterpolator.hpp"
#include "view/DrawList.hpp"
#include "view/FigurePose.hpp"
#include "view/Pictures.hpp"
#include "view/PngWriter.hpp"
#include "view/SceneGather.hpp"
#include "view/UiLayout.hpp"

namespace ft::view {
namespace {

// The scale is the smaller of width / 1920 and height / 1080, and what is left over is split into
// two equal bars. A 1080x1080 window gives min(0.5625, 1) = 0.5625, so the canvas is 607.5 high
// and starts (1080 - 607.5) / 2 = 236.25 above the bottom.
TEST(UiLayoutTest, ReferenceCanvasFitsAnyWindowCentredWithoutStretching) {
  struct Case {
    int w, h;
    float scale;
    ScreenRect whole;  // the 1920x1080 canvas in window pixels
  };
  const Case cases[] = {
      {1920, 1080, 1.0f, {0, 0, 1920, 1080}},
      {1280, 720, 2.0f / 3, {0, 0, 1280, 720}},
      {2400, 1080, 1.0f, {240, 0, 1920, 1080}},  // a wide phone: bars left and right
      {1080, 1080, 0.5625f, {0, 236.25f, 1080, 607.5f}},
  };
  for (const Case& c : cases) {
    const UiLayout layout(c.w, c.h);
    EXPECT_FLOAT_EQ(layout.Scale(), c.scale) << c.w << "x" << c.h;
    const ScreenRect r = layout.ToWindow({0, 0, 1920, 1080});
    EXPECT_FLOAT_EQ(r.x, c.whole.x);
    EXPECT_FLOAT_EQ(r.y, c.whole.y);
    EXPECT_FLOAT_EQ(r.width, c.whole.width);
    EXPECT_FLOAT_EQ(r.height, c.whole.height);
    // A pointer at the window's top-left corner (y down) is the canvas point there (y up).
    const Vec2 corner = layout.ToReference({c.whole.x, float(c.h) - c.whole.y - c.whole.height});
    // The way back divides by scales such as 2/3, so the corner is compared with a small
    // tolerance. In the square window the pointer's y is 1080 - 236.25 - 607.5 = 236.25, just
    // below the upper bar.
    EXPECT_NEAR(corner.x, 0.0f, 1e-3f);
    EXPECT_NEAR(corner.y, 1080.0f, 1e-3f);
  }
}

TEST(PngWriterTest, WritesAValidPngWithCheckedChunks) {
  // An IEND chunk carries no data, so its CRC is the same in every PNG. That pins Crc32 to a known
  // value before the loop below relies on it to check the file.
  EXPECT_EQ(Crc32(reinterpret_cast<const std::uint8_t*>("IEND"), 4), 0xAE426082u);
  ::TempDir dir;
  // Three by two pixels, four bytes each. Red climbs in steps of 40 up to 200, which still fits a
  // byte.
  Pixels p{3, 2, {}};
  for (int i = 0; i < 6; ++i) p.rgba.insert(p.rgba.end(), {std::uint8_t(i * 40), 10, 200, 255});
  const auto file = dir.Path() / "shot.png";
  // WritePng answers with an error text, and an empty one means the file was written.
  ASSERT_EQ(WritePng(file, p), "");
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  // The signature takes 8 bytes, the header chunk 25 (13 of data and 12 around it) and an empty
  // end chunk 12. Stopping here on a short file keeps the signature check below from reading past
  // its end.
  ASSERT_GT(bytes.size(), 8u + 25 + 12);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 8),
            (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
  // Every chunk's CRC covers its type and data.
  std::size_t at = 8;
  std::vector<std::string> types;
  // A chunk is at least 12 bytes: length, type and CRC, four each. With fewer left there is no
  // further chunk to read.
  while (at + 12 <= bytes.size()) {
    // The length is stored high byte first and counts the data alone. For the header it is 13, so
    // the next chunk starts at 8 + 12 + 13 = 33.
    const std::uint32_t length =
        (bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3];
    const std::uint8_t* body = &bytes[at + 4];
    const std::uint8_t* crc = body + 4 + length;
    EXPECT_EQ(Crc32(body, 4 + length),
              std::uint32_t((crc[0] << 24) | (crc[1] << 16) | (crc[2] << 8) | crc[3]));
    // The four type letters have no terminating zero, so their count is given.
    types.emplace_back(reinterpret_cast<const char*>(body), 4);
    at += 12 + length;
  }
  EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
  // A folder that does not exist and a picture without pixels must both come back as an error
  // text.
  EXPECT_NE(WritePng(dir.Path() / "missing" / "shot.png", p), "");
  EXPECT_NE(WritePng(file, Pixels{}), "");
}

// Case does not matter, and a known word is found inside a longer name, as in "Attack1" or
// "Scorpion_die". A name without such a word, or no name at all, falls back to Idle.
TEST(FigurePoseTest, ClipAndStateNamesGiveTheirMotion) {
  const std::pair<const char*, Motion> cases[] = {
      {"Idle", Motion::Idle},          {"walk", Motion::Walk},      {"Run", Motion::Run},
      {"jump", Motion::Jump},          {"Attack1", Motion::Attack}, {"strike", Motion::Attack},
      {"Eating", Motion::Eat},         {"Sit", Motion::Sit},        {"Scorpion_die", Motion::Die},
      {"Scorpion_idle", Motion::Idle}, {"", Motion::Idle},          {"wave", Motion::Idle},
  };
  for (const auto& [name, motion] : cases) EXPECT_EQ(MotionNamed(name), motion) << name;
}

TEST(FigurePoseTest, EveryMotionMovesTheFigure) {
  Engine engine;
  CharacterFigure& figure = engine.GetWorld().CreateObject("Kid").Add<CharacterFigure>();
  // Every call fills a fresh list, so the same index in two results can be compared as the same
  // part. The solids are returned by value and outlive the list.
  const auto parts = [&](Motion m, float t) {
    DrawList list;
    AddFigure(figure, m, t, Mat4(1.0f), list);
    return list.solid;
  };
  // Idle is posed at the same moment as the other motions, so a difference comes from the motion
  // and not from the time.
  const auto idle = parts(Motion::Idle, 0.3f);
  for (Motion m : {Motion::Walk, Motion::Run, Motion::Jump, Motion::Attack, Motion::Eat,
                   Motion::Sit, Motion::Die}) {
    const auto moved = parts(m, 0.3f);
    bool differs = false;
    // Only indices present in both poses are compared, and one moved part is enough. A mere
    // difference in the number of parts does not count as movement.
    for (std::size_t s = 0; s < moved.size(); ++s)
      for (std::size_t i = 0; i < moved[s].size() && i < idle[s].size(); ++i)
        differs = differs || moved[s][i].model != idle[s][i].model;
    EXPECT_TRUE(differs) << int(m);
  }
  // A walk goes on over time.
  EXPECT_NE(parts(Motion::Walk, 0.1f)[std::size_t(Shape::Capsule)][0].model,
            parts(Motion::Walk, 0.35f)[std::size_t(Shape::Capsule)][0].model);
}

// The scene says which parts a figure has: its body, a skirt, a hat, and their colours.
TEST(FigurePoseTest, DrawsThePartsTheSceneGivesIt) {
  struct Case {
    const char* fields;  // of the CharacterFigure, after its type
    std::size_t cones, cylinders, spheres;
    glm::vec4 coneColor, cylinderColor;
  };
  // The scene below gives these as shirtColor, hatColor and hairColor: a skirt takes the shirt's
  // colour, and a crawler's sting takes the hair's.
  const glm::vec4 shirt{0.1f, 0.2f, 0.3f, 1}, hat{0.9f, 0.8f, 0.7f, 1}, sting{0.4f, 0.5f, 0.6f, 1};
  const Case cases[] = {
      {"", 0, 0, 4, {}, {}},  // head, hair and two eyes
      {R"("skirt": true)", 1, 0, 4, shirt, {}},
      {R"("hat": true, "hatColor": [0.9, 0.8, 0.7, 1])", 0, 1, 4, {}, hat},
      {R"("skirt": true, "hat": true, "hatColor": [0.9, 0.8, 0.7, 1])", 1, 1, 4, shirt, hat},
      // Body, four tail segments and two claws; the sting is the cone. A crawler wears nothing.
      {R"("body": "crawler", "skirt": true, "hat": true)", 1, 0, 7, sting, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    Engine engine;
    // The case's fields follow the fixed colours, with a joining comma only when there are any,
    // because JSON allows no comma before the closing brace.
    ASSERT_TRUE(engine.LoadSceneFromText(
        std::string(
            R"({"objects": [{"name": "Figure", "components": [{"type": "CharacterFigure", )") +
        R"("shirtColor": [0.1, 0.2, 0.3, 1], "hairColor": [0.4, 0.5, 0.6, 1])" +
        (*c.fields ? ", " : "") + c.fields + "}]}]}"));
    DrawList list;
    AddFigure(*engine.GetWorld().FindFirst<CharacterFigure>(), Motion::Idle, 0, Mat4(1.0f), list);
    const auto& cones = list.solid[std::size_t(Shape::Cone)];
    const auto& cylinders = list.solid[std::size_t(Shape::Cylinder)];
    // The counts are asserted, not just expected, since the colour checks below read the first
    // cone and the first cylinder.
    ASSERT_EQ(cones.size(), c.cones);
    ASSERT_EQ(cylinders.size(), c.cylinders);
    EXPECT_EQ(list.solid[std::size_t(Shape::Sphere)].size(), c.spheres);
    if (c.cones) {
      EXPECT_EQ(cones[0].color, c.coneColor);
    }
    if (c.cylinders) {
      EXPECT_EQ(cylinders[0].color, c.cylinderColor);
    }
  }
}

TEST(FigurePoseTest, AnUnknownBodyIsRefusedWhereItIsWritten) {
  Engine engine;
  // The capture has to exist before the scene is loaded, or the refusal would be logged unheard.
  LogCapture log;
  EXPECT_FALSE(engine.LoadSceneFromText(
      R"({"objects": [{"name": "Figure", "components": [{"type": "CharacterFigure", "body": "robot"}]}]})",
      "robots"));
  // One mistake gives exactly one line, and the checks below read that line.
  ASSERT_EQ(log.lines.size(), 1u);
  // The message must name the source given to the loader, the path to the field with both indices
  // and names, and the accepted values beside the one found.
  for (const char* fragment : {"robots", "objects/0 (Figure)/components/0 (CharacterFigure)/body",
                               R"(expected "biped" or "crawler", found "robot")"})
    EXPECT_NE(log.lines[0].find(fragment), std::string::npos) << log.lines[0];
}

TEST(SceneGatherTest, DrawsActiveMeshesFiguresShadowsAndPlayingEffectsOnly) {
  Engine engine;
  ASSERT_TRUE(engine.LoadSceneFromText(R"({"objects": [
    {"name": "Box", "components": [{"type": "MeshRenderer", "shape": "box"}]},
    {"name": "Off", "active": false, "components": [{"type": "MeshRenderer", "shape": "sphere"}]},
    {"name": "Disabled", "components": [{"type": "MeshRenderer", "shape": "cone", "enabled": false}]},
    {"name": "Car", "components": [{"type": "MeshRenderer", "shape": "box", "castShadow": true}]},
    {"name": "Kid", "components": [{"type": "MeshRenderer", "shape": "capsule"}, {"type": "CharacterFigure"}]},
    {"name": "Glow", "components": [{"type": "ParticleSystem", "effect": "glow"}]},
    {"name": "Stopped", "components": [{"type": "ParticleSystem", "effect": "glow", "playOnAwake": false}]}]})"));
  engine.Frame(1.0f / 60);
  BodyInterpolator bodies;
  DrawList list;
  GatherScene(engine.GetWorld(), bodies, GatherFrame{}, list);
  // Box and Car. The kid adds no box.
  EXPECT_EQ(list.solid[std::size_t(Shape::Box)].size(), 2u);
  EXPECT_TRUE(list.solid[std::size_t(Shape::Sphere)].size() > 0) << "the figure's head";
  // The only cone in the scene belongs to the disabled renderer, and the kid wears no skirt, so a
  // single cone here would mean that disabled meshes are drawn.
  EXPECT_EQ(list.solid[std::size_t(Shape::Cone)].size(), 0u);
  // The car's and the kid's round shadows; the kid's capsule mesh gives way to the figure.
  EXPECT_EQ(list.translucent[std::size_t(Shape::Disc)].size(), 2u);
  // The kid's own mesh would be one capsule, so more than one shows that the figure's limbs were
  // drawn.
  EXPECT_GT(list.solid[std::size_t(Shape::Capsule)].size(), 1u);
  // One glowing column: shell and core.
  EXPECT_EQ(list.translucent[std::size_t(Shape::Cylinder)].size(), 2u);
}

// Models sit lifted to their mesh's centre under the character object; the figure drawn for a
// model stands on the character's feet and hides the model's own parts.
TEST(SceneGatherTest, FiguresStandOnTheirCharacterAndReplaceTheModelsParts) {
  Engine engine;
  // The player's model has its origin at height 2 + 0.9 = 2.9, while the feet are at 2. A shadow
  // placed by the model's own position would float 0.9 above the ground.
  ASSERT_TRUE(engine.LoadSceneFromText(R"({"objects": [
    {"name": "Player", "position": [5, 2, 0], "children": [
      {"name": "Model", "position": [0, 0.9, 0], "scale": [0.8, 0.9, 0.8], "components": [
        {"type": "MeshRenderer", "shape": "capsule"}, {"type": "CharacterFigure"}]}]},
    {"name": "Scorpion", "position": [-5, 0, 0], "children": [
      {"name": "Model", "components": [{"type": "CharacterFigure", "body": "crawler"}],
       "children": [{"name": "Body", "components": [{"type": "MeshRenderer", "shape": "plane"}]}]}]}]})"));
  engine.Frame(1.0f / 60);
  BodyInterpolator bodies;
  DrawList list;
  GatherScene(engine.GetWorld(), bodies, GatherFrame{}, list);
  // The scene's only plane hangs on a child of the scorpion's model, so an empty list shows that
  // hiding reaches down to the children.
  EXPECT_EQ(list.solid[std::size_t(Shape::Plane)].size(), 0u) << "the scorpion's own body part";
  const std::vector<Instance>& shadows = list.translucent[std::size_t(Shape::Disc)];
  ASSERT_EQ(shadows.size(), 2u);
  for (const Instance& shadow : shadows) {
    // The two shadows come in no promised order, so the side they lie on tells them apart: the
    // player stands at x 5 on height 2, the scorpion at x -5 on height 0.
    const float groundY = shadow.model[3].x > 0 ? 2.0f : 0.0f;
    EXPECT_NEAR(shadow.model[3].y, groundY, 0.05f) << "shadow at x " << shadow.model[3].x;
  }
}

// A wide box goes out as the faces of its tiles that can be seen: tops and bottoms covering its
// own, and sides along its outline only, none between tiles.
TEST(SceneGatherTest, WideSlabsGoOutAsTilesCoveringTheSameGround) {
  struct Case {
    const char* shape;
    glm::vec3 scale;
    std::size_t tiles;  // 1: drawn whole
  };
  // The counts fit tiles of at most 16 units a side: 64 by 40 gives 4 x 3 = 12, 20 by 20 gives 2 x
  // 2 = 4, and 10 by 100 gives 1 x 7. A box of exactly 16 stays whole, and so does a sphere of any
  // of these sizes.
  const Case cases[] = {{"box", {64, 1, 40}, 12},
                        {"box", {20, 10, 20}, 4},
                        {"plane", {10, 1, 100}, 7},
                        {"box", {16, 3, 16}, 1},
                        {"sphere", {50, 50, 50}, 1}};
  const Vec3 at(5, 0, -3);
  for (const Case& c : cases) {
    Engine engine;
    const std::string scene = std::string(R"({"objects": [{"name": "Ground", "position": [5, 0, -3],
      "rotation": [0, 90, 0], "scale": [)") +
                              std::to_string(c.scale.x) + "," + std::to_string(c.scale.y) + "," +
                              std::to_string(c.scale.z) +
                              R"(], "components": [{"type": "MeshRenderer", "shape": ")" + c.shape +
                              R"("}]}]})";
    ASSERT_TRUE(engine.LoadSceneFromText(scene));
    DrawList list;
    // No frame has run and nothing was captured for interpolation, so the slab is drawn where its
    // transform puts it.
    GatherScene(engine.GetWorld(), BodyInterpolator{}, GatherFrame{}, list);
    const std::string name = std::string(c.shape) + " " + std::to_string(int(c.scale.x)) + "x" +
                             std::to_string(int(c.scale.y)) + "x" + std::to_string(int(c.scale.z));
    const bool box = std::string(c.shape) == "box";
    // A shape that is not split keeps its own mesh and is the only solid in the list.
    if (c.tiles == 1) {
      EXPECT_EQ(list.solid[std::size_t(ShapeNamed(c.shape))].size(), 1u) << name;
      EXPECT_EQ(list.SolidCount(), 1u) << name;
      continue;
    }
    // A split box goes out as planes alone, with no box instance left beside them.
    EXPECT_EQ(list.SolidCount(), list.solid[std::size_t(Shape::Plane)].size()) << name;
    // Each face by the way it faces: its area, and where the tops lie together.
    float up = 0.0f, down = 0.0f, side = 0.0f;
    std::size_t tops = 0;
    Vec3 topsCentre{0.0f};
    for (const Instance& face : list.solid[std::size_t(Shape::Plane)]) {
      // The first and third columns of the matrix span the face, so their lengths multiply to its
      // area. The second column is the direction it faces.
      const float area = glm::length(Vec3(face.model[0])) * glm::length(Vec3(face.model[2]));
      const float facing = glm::normalize(Vec3(face.model[1])).y;
      if (facing > 0.99f) {
        up += area;
        ++tops;
        topsCentre += Vec3(face.model[3]);
      } else if (facing < -0.99f) {
        down += area;
      } else {
        side += area;
        // A side stands on the outline: half the box's width or length from its centre.
        const Vec3 d = Vec3(face.model[3]) - at;
        // The slab is turned by 90 degrees about y, so its depth runs along the world's x and its
        // width along z. That is why x is held against half of scale.z and z against half of
        // scale.x.
        const bool onOutline = std::abs(std::abs(d.x) - c.scale.z * 0.5f) < 1e-2f ||
                               std::abs(std::abs(d.z) - c.scale.x * 0.5f) < 1e-2f;
        EXPECT_TRUE(onOutline) << name << ": a side inside the box at " << d.x << ", " << d.z;
      }
    }
    // For the 64 by 40 box the tops must add up to 2560, give or take one percent. A gap or an
    // overlap between tiles would change the sum.
    const float area = c.scale.x * c.scale.z;
    EXPECT_EQ(tops, c.tiles) << name;
    EXPECT_NEAR(up, area, 1e-2f * area) << name;
    // A plane has no underside and no sides, so both sums must stay at zero for it.
    EXPECT_NEAR(down, box ? area : 0.0f, 1e-2f * area) << name;
    // For the 20x10x20 box this is 2 * (20 + 20) * 10 = 800. Faces between the tiles would come on
    // top of that.
    const float outline = box ? 2.0f * (c.scale.x + c.scale.z) * c.scale.y : 0.0f;
    EXPECT_NEAR(side, outline, 1e-2f * area) << name;
    // The tile centres average to the middle of the slab's upper face: half the height above the
    // object for a box, at the object's own height for a plane.
    EXPECT_NEAR(glm::distance(topsCentre / float(tops), at + Vec3(0, box ? c.scale.y / 2 : 0, 0)),
                0.0f, 1e-3f)
        << name;
  }
}

TEST(BodyInterpolatorTest, BodiesGlideBetweenStepsAndRestWhenStill) {
  Engine engine;
  ASSERT_TRUE(engine.LoadSceneFromText(R"({"objects": [
    {"name": "Car", "components": [{"type": "Rigidbody", "isKinematic": true}],
     "children": [{"name": "Wheel", "position": [1, 0, 0]}]}]})"));
  GameObject& car = *engine.GetWorld().FindPath("Car");
  const GameObject& wheel = *engine.GetWorld().FindPath("Car/Wheel");
  BodyInterpolator bodies;
  // True tells the interpolator that a step has passed, so the pose held until now becomes the one
  // to glide from. This first capture gives the starting pose at x 0.
  bodies.Capture(engine.GetWorld(), true);
  car.transform().SetPosition({10, 0, 0});
  bodies.Capture(engine.GetWorld(), true);
  // Halfway between 0 and 10. The wheel, one unit along x from the car, follows at 5 + 1 = 6
  // though it has no body of its own.
  EXPECT_FLOAT_EQ(bodies.DrawMatrix(car, 0.5f)[3].x, 5.0f);
  EXPECT_FLOAT_EQ(bodies.DrawMatrix(wheel, 0.5f)[3].x, 6.0f) << "children ride with the body";
  // A step without movement makes both poses equal. Without it the car would still be drawn at 5.
  bodies.Capture(engine.GetWorld(), true);
  EXPECT_FLOAT_EQ(bodies.DrawMatrix(car, 0.5f)[3].x, 10.0f) << "a body that stopped stays put";
  // Placed by the game between steps: drawn where it is at once.
  car.transform().SetPosition({-4, 0, 0});
  // False means that no step has passed, so the new place is taken without gliding. A glide would
  // show the car at 10 - 0.3 * 14 = 5.8.
  bodies.Capture(engine.GetWorld(), false);
  EXPECT_FLOAT_EQ(bodies.DrawMatrix(car, 0.3f)[3].x, -4.0f);
}

TEST(AudioMixerTest, OneShotsEndLoopsGoOnAndMuteSilences) {
  AudioMixer mixer;
  // One second of interleaved stereo, long enough for the click to run out.
  std::vector<float> out(2 * 44100, 0.0f);
  mixer.PlayOnce(mixer.Clip("click"), 1.0f);
  mixer.Loop(7, mixer.Clip("engine"), 0.5f, 1.0f);
  mixer.Mix(out.data(), 44100);
  EXPECT_EQ(mixer.Voices(), 1u) << "the click ended, the engine hums on";
  EXPECT_GT(*std::max_element(out.begin(), out.end()), 0.05f);
  mixer.SetMasterVolume(0.0f);
  // The buffer is cleared so that samples of the first mix cannot pass for output of the muted
  // one.
  std::fill(out.begin(), out.end(), 0.0f);
  mixer.Mix(out.data(), 44100);
  // The whole second must be exactly zero, so the master volume has to act from the first sample,
  // without a fade.
  EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);
  mixer.StopLoop(7);
  // Stopping a loop removes its voice at once, with no further mix needed.
  EXPECT_EQ(mixer.Voices(), 0u);
}

// Mixes a while in device-sized blocks and gives the level of the last frame.
float MixFor(AudioMixer& mixer, double seconds) {
  // 1024 frames of two channels. Each block is zeroed before mixing, so the last one holds only
  // its own sound.
  std::vector<float> block(2 * 1024);
  // Rounds up to whole blocks: half a second is 21.5 blocks, so 22 are mixed.
  for (int n = int(seconds * 44100 / 1024) + 1; n > 0; --n) {
    std::fill(block.begin(), block.end(), 0.0f);
    mixer.Mix(block.data(), 1024);
  }
  // The left sample of the last frame. The right one is the last element.
  return block[block.size() - 2];
}

TEST(AudioMixerTest, SpeechDucksTheMusicWhileItLastsAndVolumesKeepToTheirChannel) {
  // A clip of one constant value makes the mix a plain sum of values times volumes, so a single
  // sample tells the whole level.
  const auto level = [](float v, std::size_t n) {
    return std::make_shared<const std::vector<float>>(n, v);
  };
  AudioMixer mixer;
  mixer.Loop(1, level(0.5f, 100), 1.0f, 1.0f, AudioMixer::Channel::Music);
  // Without a channel given, the loop follows the Sound volume, as the fourth step shows: 0.1 *
  // 0.5 = 0.05.
  mixer.Loop(2, level(0.1f, 100), 1.0f, 1.0f);
  struct Step {
    const char* what;
    float music, sound;    // the player's volumes
    double speechSeconds;  // a line of this length starts (0: none)
    double after;          // seconds mixed before the level is read
    float level;
  };
  // The steps share one mixer and must stay in this order. The second reads its level about half a
  // second into a two second line. The third mixes two seconds more, which lets the line end and
  // leaves about half a second for the music to come back.
  const Step steps[] = {
      {"music and sound", 1, 1, 0, 0.5, 0.5f + 0.1f},
      {"a line ducks the music", 1, 1, 2.0, 0.5, 0.5f * AudioMixer::kDuckedMusic + 0.1f + 0.2f},
      {"the music comes back once it ends", 1, 1, 0, 2.0, 0.5f + 0.1f},
      {"volumes per channel", 0, 0.5f, 0, 0.5, 0.05f},
      {"speech keeps its volume", 0, 0.5f, 2.0, 0.5, 0.05f + 0.2f},
  };
  for (const Step& s : steps) {
    mixer.SetChannelVolume(AudioMixer::Channel::Music, s.music);
    mixer.SetChannelVolume(AudioMixer::Channel::Sound, s.sound);
    // One sample per frame, so 2.0 seconds are 88200 samples.
    if (s.speechSeconds > 0) mixer.Speak(level(0.2f, std::size_t(s.speechSeconds * 44100)));
    // The tolerance is far below the change made by ducking, so any fade must have settled by the
    // time the level is read.
    EXPECT_NEAR(MixFor(mixer, s.after), s.level, 1e-4f) << s.what;
  }
  // The last step's line still has about a second and a half to go, so there is speech to cut.
  mixer.StopSpeech();
  EXPECT_FALSE(mixer.Speaking()) << "a line cut short just stops";
}

// Every control's symbol stands out bright on the dark round face, whichever way its corners run.
TEST(PicturesTest, ControlButtonsShowTheirSymbols) {
  struct Case {
    const char* name;
    Vec2 inside;  // a point of the symbol, in fractions of the picture, rows top first
  };
  // A name listed twice is checked at two points of its symbol. The points for "left" and "right"
  // mirror each other: 0.64 = 1 - 0.36.
  const Case cases[] = {
      {"jump", {0.5f, 0.42f}},    {"fire", {0.5f, 0.3f}},      {"sprint", {0.36f, 0.5f}},
      {"throttle", {0.5f, 0.5f}}, {"throttle", {0.5f, 0.34f}}, {"right", {0.36f, 0.5f}},
      {"left", {0.64f, 0.5f}},    {"brake", {0.5f, 0.5f}},     {"brake", {0.5f, 0.36f}},
      {"speaker", {0.45f, 0.5f}}, {"speaker", {0.72f, 0.5f}}};
  for (const Case& c : cases) {
    const Pixels icon = DrawPicture(c.name);
    const std::size_t at = (std::size_t(c.inside.y * float(icon.height)) * std::size_t(icon.width) +
                            std::size_t(c.inside.x * float(icon.width))) *
                           4;
    // White, or the fire's orange, the throttle's green, the brake's red.
    EXPECT_GT(std::max({icon.rgba[at], icon.rgba[at + 1], icon.rgba[at + 2]}), 200) << c.name;
    // A bright colour would not be seen on a transparent pixel, so the alpha is checked as well.
    EXPECT_GT(icon.rgba[at + 3], 200) << c.name;
  }
}

// The car's four controls tell apart at a glance: any two differ plainly over a good share of
// the face (a symbol copied from another control, or only a few pixels changed, fails).
TEST(PicturesTest, DrivingControlsEachHaveTheirOwnSymbol) {
  const char* const names[] = {"throttle", "brake", "left", "right"};
  for (std::size_t i = 0; i < std::size(names); ++i)
    for (std::size_t j = i + 1; j < std::size(names); ++j) {
      const Pixels a = DrawPicture(names[i]);
      const Pixels b = DrawPicture(names[j]);
      // The loop below uses one index for both pictures, so their sizes must match.
      ASSERT_EQ(a.rgba.size(), b.rgba.size());
      std::size_t differing = 0;
      for (std::size_t at = 0; at < a.rgba.size(); at += 4)
        for (std::size_t channel = 0; channel < 3; ++channel)
          if (std::abs(int(a.rgba[at + channel]) - int(b.rgba[at + channel])) > 80) {
            // A pixel counts once, however many of its channels differ.
            ++differing;
            break;
          }
      // Four bytes make a pixel, so this asks for more than a twentieth of the whole picture,
      // corners included.
      EXPECT_GT(differing, a.rgba.size() / 4 / 20) << names[i] << " and " << names[j];
    }
}

TEST(PicturesTest, LocksAndCardsAreDrawnFromTheirNames) {
  const Pixels lock = DrawPicture("lock3");
  const Pixels plain = DrawPicture("no such picture");
  // Byte 3 is the alpha of the first pixel, the top left corner.
  EXPECT_EQ(lock.rgba[3], 0) << "a lock's corner is see-through";
  // The body, beside the keyhole.
  const std::size_t centre = (std::size_t(lock.height) * 72 / 100 * std::size_t(lock.width) +
                              std::size_t(lock.width) * 38 / 100) *
                             4;
  EXPECT_GT(lock.rgba[centre], 200);  // golden body
  // Much red with little blue makes the gold. The blue is what tells it from white.
  EXPECT_LT(lock.rgba[centre + 2], 100);
  // An unknown name still gives a picture with pixels to read, not an empty one.
  EXPECT_EQ(plain.rgba[0], 255);
  // Levels are named from zero but shown to the player from one. A lock carries no number.
  EXPECT_EQ(PictureLabel("level3"), "4");
  EXPECT_EQ(PictureLabel("lock3"), "");
}

}  // namespace
}  // namespace ft::view
