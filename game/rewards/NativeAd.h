#pragma once
// Sits on a picture widget (engine::RawImage) and asks the ad caller for a native ad; the ad's
// icon then shows in that widget. The ad caller must be in the scene when it starts.
#include "engine/core/Object.h"

namespace game {

class NativeAd : public engine::Component {
 public:
  void start() override;
};

}  // namespace game
