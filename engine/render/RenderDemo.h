#pragma once
// An engine demo scene (`zorvane --demo render`): a lit three-lane track of boxes running
// towards the viewer, with fog, a turning sky, coins, barriers, the runner with its blob shadow,
// and the curved world bending the far end down and swaying it sideways.

class World;
class GameObject;

struct RenderDemo {
  static constexpr int kSegments = 6;
  static constexpr float kSegmentLength = 40;
  // Builds the scene into the active scene; returns its root.
  static GameObject* Build(World& world);
};
