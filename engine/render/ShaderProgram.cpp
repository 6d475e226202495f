/*
 * Turns a vertex and a fragment source into one GL program and feeds its uniforms. Building puts a
 * version header ahead of each source, compiles both stages, links them, and only then replaces
 * the program held before. Uniform setters look their location up through a cache that lasts as
 * long as the linked program. The calls need a current GL context, and the setters write to
 * whichever program is in use, so use() comes before them.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/render/Gl.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstring>
#include <vector>

namespace lh {

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

std::string ShaderProgram::versionHeader() {
  // glGetString gives null when no context is current; the desktop header is then returned.
  const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (v && std::strstr(v, "OpenGL ES"))
    return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
  return "#version 330 core\n";
}

namespace {
unsigned compile(GLenum kind, const std::string& source, std::string* error) {
  const unsigned s = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  int ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    int len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed byte, so an empty log still reads as a terminated string.
    std::vector<char> log(size_t(std::max(len, 1)));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    if (error) *error = std::string(kind == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

bool ShaderProgram::build(const std::string& name, const char* vertex, const char* fragment, std::string* error) {
  name_ = name;
  const std::string header = versionHeader();
  std::string err;
  const unsigned vs = compile(GL_VERTEX_SHADER, header + vertex, &err);
  // A failed vertex stage skips this one, so err keeps the first failure's message.
  const unsigned fs = vs ? compile(GL_FRAGMENT_SHADER, header + fragment, &err) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (error) *error = name + " " + err;
    return false;
  }
  const unsigned p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // The shaders are still attached, so GL only marks them here and frees them along with the
  // program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  int ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    int len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(size_t(std::max(len, 1)));
    glGetProgramInfoLog(p, len, nullptr, log.data());
    if (error) *error = name + " link: " + log.data();
    glDeleteProgram(p);
    return false;
  }
  // Reached only after a good link: a failed rebuild leaves the old program usable.
  if (program_) glDeleteProgram(program_);
  program_ = p;
  // Locations belong to one linked program, so those of the old one must not outlive it.
  locations_.clear();
  return true;
}

void ShaderProgram::use() const { glUseProgram(program_); }

int ShaderProgram::location(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  const int loc = glGetUniformLocation(program_, uniform);
  // A name the program lacks is cached too, as -1, which the glUniform calls silently ignore.
  locations_.emplace(uniform, loc);
  return loc;
}

void ShaderProgram::set(const char* u, int v) { glUniform1i(location(u), v); }
void ShaderProgram::set(const char* u, float v) { glUniform1f(location(u), v); }
void ShaderProgram::set(const char* u, const glm::vec2& v) { glUniform2fv(location(u), 1, glm::value_ptr(v)); }
void ShaderProgram::set(const char* u, const glm::vec3& v) { glUniform3fv(location(u), 1, glm::value_ptr(v)); }
void ShaderProgram::set(const char* u, const glm::vec4& v) { glUniform4fv(location(u), 1, glm::value_ptr(v)); }
// glm stores matrices by column as GL expects, hence no transpose.
void ShaderProgram::set(const char* u, const glm::mat3& m) { glUniformMatrix3fv(location(u), 1, GL_FALSE, glm::value_ptr(m)); }
void ShaderProgram::set(const char* u, const glm::mat4& m) { glUniformMatrix4fv(location(u), 1, GL_FALSE, glm::value_ptr(m)); }

}  // namespace lh
