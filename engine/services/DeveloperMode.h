#pragma once
// Developer mode: the developers' tools that write files (the screenshot key) answer only in
// it, so that a player's copy of the game never leaves files behind. Off unless the app turns
// it on (the command line's --developer); nothing stored or played depends on it.
namespace engine::app {

bool developerMode();
void setDeveloperMode(bool on);

}  // namespace engine::app
