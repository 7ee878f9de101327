#pragma once
// Sits on a picture widget (engine::RawImage) and asks the ad caller for a native ad; the ad's
// icon then shows in that widget. The ad caller must be in the scene when it starts.
// `mark` (optional) is the widget's "ad" marking: shown only while an ad's icon is in the
// widget, so an empty widget carries no marking.
#include "engine/core/Object.h"

namespace game {

class NativeAd : public engine::Component {
 public:
  engine::Ref<engine::GameObject> mark;

  void start() override;
  void update() override;
};

}  // namespace game
