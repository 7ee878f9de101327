/*
 * Declares the scene builders: each takes the World to fill, adds one scene's objects to it and
 * hands nothing back.
 */
#pragma once
#include "engine/core/World.h"

namespace content::scenes {
void buildSplash(engine::World& w);
void buildMyMenu(engine::World& w);
void buildSceneGameplay(engine::World& w);
void buildScenePlay(engine::World& w);
void buildLoading(engine::World& w);
void buildGamePlay(engine::World& w);
void buildZentra(engine::World& w);
void buildParking(engine::World& w);
void buildTutorial(engine::World& w);
}  // namespace content::scenes
