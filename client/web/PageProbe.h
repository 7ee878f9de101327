#pragma once
// What the page's own tests read of the game in a browser (tests/web): a read-only look at
// what a player sees, asked from the page's script as `Module.kestrelProbe(QUERY)`, which
// answers with text:
//
//   scene              the active scene's name
//   shown NAME         "1" when the first object named NAME is shown, else "0"
//   text NAME          what the first shown object named NAME (an entry field, a label, or the
//                      first label under it) reads
//   box NAME           "LEFT TOP WIDTH HEIGHT": where that object is drawn, in the page's CSS pixels
//   store-int KEY      a stored number (0 when missing); store-string KEY a stored text
//
// An unknown query, or a name with nothing shown under it, answers "". Nothing here changes
// the game: a test plays it only with the page's touches and keys, as a player does.
namespace engine {
class World;
}

namespace client::web {

// Installs Module.kestrelProbe for the world of the page.
void registerPageProbe(engine::World& world);

}  // namespace client::web
