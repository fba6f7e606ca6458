#pragma once
#include <cstdint>

#include "view/Gl.hpp"

#include "platform/Math.hpp"
#include "view/GlProgram.hpp"
#include "view/SceneRenderer.hpp"

namespace ft::view {

// The minimap's picture of the still part of the scene, seen straight down with north up. It is
// drawn once and again only when the still part changes or the map is shown larger, so that a
// frame of the map shows its turned piece of the picture and draws only what moves over it.
class MapPicture {
 public:
  // The map's ground beyond the scene.
  static constexpr glm::vec4 kGroundColor{0.3f, 0.55f, 0.3f, 1.0f};

  MapPicture();
  ~MapPicture();
  MapPicture(const MapPicture&) = delete;
  MapPicture& operator=(const MapPicture&) = delete;

  // Makes the picture show the still part of the list with at least this many pixels a metre,
  // drawing it anew if it shows something else. False where the driver cannot draw off screen:
  // the map then draws the whole scene itself.
  bool Update(SceneRenderer& scene, const DrawList& list, float pixelsPerMetre);
  // Draws, over the whole viewport, what the map camera sees of the picture.
  void Draw(const SceneCamera& map) const;
  // How many times the picture was drawn.
  int Draws() const { return draws_; }

 private:
  // The picture's size and the square of ground it shows.
  void Frame(const DrawList& list, float pixelsPerMetre);
  // Makes the texture at the picture's size.
  void Allocate();
  // Draws the still part into the texture; false where the driver cannot.
  bool DrawPicture(SceneRenderer& scene, const DrawList& list);
  void Release();

  GlProgram program_;
  GLint toPicture_ = -1;
  GLuint vao_ = 0, corners_ = 0;
  GLuint colour_ = 0;
  int size_ = 0;        // pixels along a side of the picture
  int allocated_ = 0;   // of the textures made
  SceneCamera camera_;  // the picture's own: straight down over its middle, north up
  std::uint64_t signature_ = 0;
  float pixelsPerMetre_ = 0.0f;  // asked for when it was drawn
  bool drawn_ = false;
  bool failed_ = false;
  int draws_ = 0;
};

}  // namespace ft::view
