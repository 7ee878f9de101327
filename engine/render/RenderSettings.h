#pragma once
// Settings of what is drawn and how often.
//
// The sky material belongs to the scene: a scene change clears it, and the scene's builder (or
// a component such as the weather) sets the new scene's own. The target frame rate belongs to
// the app: the client's main loop paces its frames by it.
#include "engine/render/Material.h"

namespace engine::render {

MaterialPtr skybox();  // the current world's sky material (none: the client's plain sky)
void setSkybox(MaterialPtr m);

// Frames per second the client aims for; -1 (also what any value of 0 or less gives) means
// the platform's default pace.
int targetFrameRate();
void setTargetFrameRate(int fps);

}  // namespace engine::render
