#pragma once
// Copies of live object trees, made straight from the objects through the type registry (what
// Instantiate and the HUD's reserve copy with).
//
// A copy is exactly what writing the tree out (scene_builder.h's SerializeTree) and building it
// again would give, without the text: the same objects in the same order, the same components with
// their registered fields (transient and unregistered ones keep their construction defaults),
// references into the tree moved to the copies and references outside kept. Objects and components
// are created in the order the builder would create them, so the slots and creation sequence they
// take are the same too.
namespace engine {

class Engine;
class GameObject;

// A detached copy of `original` and everything below it: neither in the scene nor awake, its root
// keeping the original's name and local pose.
GameObject* CopyTree(Engine& engine, const GameObject& original);

}  // namespace engine
