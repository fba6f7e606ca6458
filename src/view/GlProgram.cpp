/*
 * Builds a GL program from two shader sources and owns it until destruction. Any compile or link
 * failure is thrown with the driver's log, so a constructed object is linked. A GL context must be
 * current for construction, use and destruction.
 */
#include "view/GlProgram.hpp"

#include <stdexcept>
#include <vector>

namespace ft::view {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // A reported length of 0 still gets one zero byte, so data() is a valid empty string.
  std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
  return log.data();
}

GLuint Compile(GLenum stage, const char* source) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  // Shaders are the view's own text: a failure is a programming error, reported with its log.
  if (!ok) throw std::runtime_error("shader does not compile: " + InfoLog(shader, false));
  return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
  GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  // An attached shader is only flagged here; GL frees it once the program that holds it is
  // deleted.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) throw std::runtime_error("shader program does not link: " + InfoLog(program_, true));
}

GlProgram::~GlProgram() {
  glDeleteProgram(program_);
}

}  // namespace ft::view
