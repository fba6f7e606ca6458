/*
 * Turns level results into plain text on a stream. Add writes one line as a level ends and keeps
 * the result; Finish adds up the kept results for the closing line. Both flush, so the text is out
 * even if the program stops soon after.
 */
#include "autoplay/LevelReport.hpp"

#include <cstdio>
#include <ostream>

namespace ft::autoplay {

namespace {
std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", seconds);
  return text;
}

std::string Place(Vec3 at) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", at.x, at.y, at.z);
  return text;
}
}  // namespace

void LevelReport::Add(const LevelResult& r) {
  results_.push_back(r);
  out_ << "autoplay: level " << r.level << ": "
       << (r.completed ? "completed"
           : r.stuck   ? "stuck"
                       : "not completed")
       << " in " << Seconds(r.gameSeconds) << " of game time, " << Seconds(r.wallSeconds)
       << " of wall time";
  if (r.restarts > 0) out_ << ", " << r.restarts << (r.restarts == 1 ? " restart" : " restarts");
  if (!r.completed) {
    out_ << "; " << r.why;
    if (r.stuck) out_ << "; step line \"" << r.stepLine << "\"";
    if (r.position) out_ << ", at " << Place(*r.position);
  }
  out_ << '\n' << std::flush;
}

// The count is held against `levels`, not against the results added: a run that ended after three
// completed levels of ten prints "3 of 10" and returns false.
bool LevelReport::Finish(int levels, double wallSeconds) {
  int completed = 0;
  double gameSeconds = 0.0;
  for (const LevelResult& r : results_) {
    completed += r.completed ? 1 : 0;
    gameSeconds += r.gameSeconds;
  }
  out_ << "autoplay: " << completed << " of " << levels << " levels completed, "
       << Seconds(gameSeconds) << " of game time, " << Seconds(wallSeconds) << " of wall time\n"
       << std::flush;
  return completed == levels;
}

}  // namespace ft::autoplay
