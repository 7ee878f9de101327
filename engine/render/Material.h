#pragma once
// A material: a name and the named properties its shader reads (numbers, colours, texture
// names). Materials are shared: every renderer and setting that holds one sees its changes.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Material {
 public:
  explicit Material(std::string name = "Material") : name_(std::move(name)) {}
  static std::shared_ptr<Material> create(std::string name) { return std::make_shared<Material>(std::move(name)); }

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }

  void setFloat(std::string_view prop, float v) { floats_[std::string(prop)] = v; }
  float getFloat(std::string_view prop) const;  // 0 when the material has no such number
  void setColor(std::string_view prop, Color c) { colors_[std::string(prop)] = c; }
  Color getColor(std::string_view prop) const;  // white when it has no such colour
  void setTexture(std::string_view prop, std::string texture) { textures_[std::string(prop)] = std::move(texture); }
  std::string getTexture(std::string_view prop) const;  // empty when none
  bool hasProperty(std::string_view prop) const;

  // The main colour ("_Color").
  Color color() const { return getColor("_Color"); }
  void setColor(Color c) { setColor("_Color", c); }

  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
  const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
  const std::map<std::string, std::string, std::less<>>& textures() const { return textures_; }

 private:
  std::string name_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, std::string, std::less<>> textures_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
