#pragma once

namespace game {

// Something that can be paused and resumed through the pause registry.
class IPausable {
 public:
  virtual ~IPausable() = default;
  virtual void OnGamePause() = 0;
  virtual void OnGameResume() = 0;
};

}  // namespace game
