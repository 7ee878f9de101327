/*
 * Queues each usable ClickSound's clip as a one-shot on the AudioSource beside it when a control
 * is pressed.
 */
#include "engine/audio/ClickSound.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

void ClickSound::controlPressed() {
  if (!World::hasCurrent()) return;
  for (ClickSound* c : World::current().findObjectsOfType<ClickSound>()) {
    AudioSource* s = c->getComponent<AudioSource>();
    if (!c->enabled() || !c->clip || !s || !s->isActiveAndEnabled()) continue;
    const auto& shots = s->oneShots();
    // Time 0 marks a shot not yet advanced, so two presses within one frame also give a single
    // click.
    bool started = std::any_of(shots.begin(), shots.end(),
                               [&](const AudioSource::OneShot& o) { return o.clip == c->clip && o.time == 0; });
    if (!started) s->playOneShot(c->clip);
  }
}

KESTREL_REGISTER(ClickSound) { r.field("clip", &ClickSound::clip); }

}  // namespace engine
