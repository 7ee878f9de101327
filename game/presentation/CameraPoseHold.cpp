/*
 * Swaps the animator's pose list for a single pose on enable and puts the saved list back on
 * disable.
 */
#include "game/presentation/CameraPoseHold.h"

#include "engine/core/TypeRegistry.h"
#include "game/presentation/carAnimator.h"

namespace game {

void CameraPoseHold::onEnable() {
  if (!animator.live() || !Pose.live() || Pose->children().empty()) return;
  // Saved only when not already holding; otherwise a second enable would save the held pose over
  // the animator's own list.
  if (!holding_) heldBack_ = animator->CarAngles;
  holding_ = true;
  animator->CarAngles = {Pose};
  animator->i = 0;
  if (animator->cam.live()) {
    const auto& marker = Pose->children().front()->transform();
    animator->cam->transform().setPositionAndRotation(marker.position(), marker.rotation());
  }
}

void CameraPoseHold::onDisable() {
  if (!holding_) return;
  holding_ = false;
  if (!animator.live()) return;
  animator->CarAngles = heldBack_;
  animator->i = 0;
  heldBack_.clear();
}

KESTREL_REGISTER(CameraPoseHold) { r.field(MEMBER(animator)).field(MEMBER(Pose)); }

}  // namespace game
