#pragma once
// Where a scene object stands in the world, written so that the same object is found again in
// a world that has run the same way (a replay names the controls a recording pressed):
//
//   std::string p = objectPath(button.gameObject());   // "3:Canvas/0:Menu/2:PlayButton"
//   GameObject* again = findObjectByPath(world, p, why);
//
// Each step is the object's place among its siblings (for a root: among the world's root
// objects, in creation order) and its name; finding checks both, so a world that has run
// differently is told apart from the one recorded ("why" then says where they part).
// In names, '%' and '/' are written %25 and %2F.
#include <string>

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace engine::automation {

std::string objectPath(const GameObject& o);
GameObject* findObjectByPath(const World& w, const std::string& path, std::string& why);

}  // namespace engine::automation
