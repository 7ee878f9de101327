#pragma once
// A shader program built from a vertex and a fragment shader written in the language subset
// that GLSL 3.30 and GLSL ES 3.00 share: the sources leave out the #version line, which is
// added here for the context in use. Sources that carry their own #version line (the
// interface's, which also runs on GLSL 1.20) are built with buildAsWritten, which can bind
// attribute locations before the program links.
#include <initializer_list>
#include <string>

namespace client::gl {

class Program {
 public:
  Program() = default;
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Compiles and links; false, with an error line naming `name` and the compiler's words, on
  // a failure (the program then stays empty and draws nothing).
  bool build(const std::string& name, const std::string& vertex, const std::string& fragment);
  // An attribute's location, bound before linking (older contexts have no layout qualifiers).
  struct Attribute {
    unsigned location;
    const char* name;
  };
  // The same from sources used as they are (each starts with its own #version line).
  bool buildAsWritten(const std::string& name, const std::string& vertex, const std::string& fragment,
                      std::initializer_list<Attribute> attributes = {});
  bool ready() const { return id_ != 0; }
  unsigned id() const { return id_; }
  void use() const;
  int uniform(const char* name) const;  // -1 when the program has no such uniform

 private:
  unsigned id_ = 0;
};

// One vertex array with one vertex buffer (and an optional index buffer): the storage a
// batch of shapes is streamed through or kept in.
struct Buffers {
  unsigned vao = 0, vbo = 0, ibo = 0, instances = 0;
  void create(bool indexed, bool instanced);
  void destroy();
};

}  // namespace client::gl
