/*
 * Compiles and links shader pairs into a GL program, and creates and frees the vertex storage used
 * beside them. Sources without a version line get one suited to the context and then follow the
 * same path as complete sources. A program's id is set only after a successful link, so zero means
 * there is nothing to draw with. All of it needs a current context, including the destruction of a
 * program that was built.
 */
#include "client/GlProgram.h"

#include <string>
#include <vector>

#include "client/Gl.h"
#include "engine/core/Log.h"

namespace client::gl {
namespace {

// The language line for the context in use: GLSL ES 3.00 on OpenGL ES 3 and WebGL 2, GLSL 3.30
// on desktop OpenGL.
const std::string& header() {
  // Worked out on the first call and kept for the whole run, so the context must be current by
  // then. GLSL ES has no default precision for floats in fragment shaders or for shadow samplers,
  // hence the extra lines.
  static const std::string h = [] {
    const GLubyte* v = glGetString(GL_VERSION);
    const bool es = v && std::string(reinterpret_cast<const char*>(v)).find("OpenGL ES") != std::string::npos;
    return std::string(
        es ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n"
           : "#version 330 core\nprecision highp float;\n");
  }();
  return h;
}

GLuint compile(const std::string& name, GLenum kind, const std::string& text) {
  GLuint s = glCreateShader(kind);
  const char* src = text.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed byte, so an empty log still reads as a valid empty string.
    std::vector<char> log(static_cast<std::size_t>(std::max(len, 1)));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    engine::log::error(engine::cat("Shader '", name, "' (", kind == GL_VERTEX_SHADER ? "vertex" : "fragment",
                                   ") does not compile: ", log.data()));
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

Program::~Program() {
  if (id_) glDeleteProgram(id_);
}

bool Program::build(const std::string& name, const std::string& vertex, const std::string& fragment) {
  return buildAsWritten(name, header() + vertex, header() + fragment);
}

bool Program::buildAsWritten(const std::string& name, const std::string& vertex, const std::string& fragment,
                             std::initializer_list<Attribute> attributes) {
  // The old program goes first, so a failed rebuild leaves this object empty instead of drawing
  // with the earlier shaders.
  if (id_) glDeleteProgram(id_);
  id_ = 0;
  GLuint vs = compile(name, GL_VERTEX_SHADER, vertex);
  GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragment);
  // Both stages are compiled before this test, so errors in both are logged in one run.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  // Locations take effect at the next link; binding them afterwards would not change this program.
  for (const Attribute& a : attributes) glBindAttribLocation(p, a.location, a.name);
  glLinkProgram(p);
  // Attached shaders are only marked for deletion here, and GL frees them together with the
  // program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    engine::log::error(engine::cat("Shader '", name, "' does not link: ", log));
    glDeleteProgram(p);
    return false;
  }
  id_ = p;
  return true;
}

void Program::use() const { glUseProgram(id_); }

int Program::uniform(const char* name) const { return id_ ? glGetUniformLocation(id_, name) : -1; }

void Buffers::create(bool indexed, bool instanced) {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  if (indexed) glGenBuffers(1, &ibo);
  if (instanced) glGenBuffers(1, &instances);
}

// There is no destructor, so the owner must call this while the context is current. Zeroing the
// names makes a second call harmless.
void Buffers::destroy() {
  if (instances) glDeleteBuffers(1, &instances);
  if (ibo) glDeleteBuffers(1, &ibo);
  if (vbo) glDeleteBuffers(1, &vbo);
  if (vao) glDeleteVertexArrays(1, &vao);
  vao = vbo = ibo = instances = 0;
}

}  // namespace client::gl
