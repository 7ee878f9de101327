#pragma once
// The skin of the game's interface: what each picture the scenes name looks like, one row per
// picture in Skin.cpp. Installed with the scenes (content::installScenes).
namespace content::ui {

void installSkin();

}  // namespace content::ui
