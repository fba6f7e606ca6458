#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Input.hpp"
#include "platform/InputTap.hpp"
#include "runner/ReplayTape.hpp"

namespace ft::runner {

// Writes a run into a replay file as it goes: the start, then each frame's input that changed
// and its frame time, flushed every frame so a crash leaves every frame it ran.
class ReplayRecorder : public InputTap {
 public:
  ReplayRecorder(std::filesystem::path file, const ReplayStart& start);
  // Empty when the file is being written, else why not.
  const std::string& Error() const { return error_; }
  const std::filesystem::path& File() const { return file_; }

  float BeforeFrame(Input& input, float realSeconds) override;
  // A scenario's step that acts between frames, as written.
  void NoteStep(const std::string& text);
  // Writes the end state and closes the file.
  void Finish(const StateHash& hash);

 private:
  void Line(const std::string& text);

  std::filesystem::path file_;
  std::ofstream out_;
  std::string error_;
  Input::Written last_;
};

}  // namespace ft::runner
