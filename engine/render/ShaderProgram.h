#pragma once
// ShaderProgram: a linked GLSL program made from one vertex and one fragment source. The
// version line is chosen for the context at run time (GLSL 3.30 core on desktop GL, GLSL
// ES 3.00 on GLES), so the sources themselves stay in the subset both understand.

#include <glm/glm.hpp>

#include <string>
#include <unordered_map>

namespace lh {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles and links; false with the compiler's message in `error` on failure.
  bool build(const std::string& name, const char* vertex, const char* fragment, std::string* error);
  void use() const;
  unsigned id() const { return program_; }

  // Uniform names must be string literals (their address is the cache key).
  int location(const char* uniform);
  void set(const char* uniform, int v);
  void set(const char* uniform, float v);
  void set(const char* uniform, const glm::vec2& v);
  void set(const char* uniform, const glm::vec3& v);
  void set(const char* uniform, const glm::vec4& v);
  void set(const char* uniform, const glm::mat3& m);
  void set(const char* uniform, const glm::mat4& m);

  // "#version 330 core" or "#version 300 es" with precision lines, for the current context.
  static std::string versionHeader();

 private:
  unsigned program_ = 0;
  std::string name_;
  std::unordered_map<const char*, int> locations_;  // keyed by the literal's address: no allocation per call
};

}  // namespace lh
