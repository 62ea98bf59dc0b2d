#pragma once
// Small helpers shared by the animation tests: a method receiver and clip builders.

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"

// Records every call by name it receives; "Hide" deactivates its object.
class Receiver : public Component {
 public:
  std::vector<std::string> calls;
  void Mark() { calls.push_back("Mark"); }
  void Tick() { calls.push_back("Tick"); }
  void End() { calls.push_back("End"); }
  void Hide() {
    calls.push_back("Hide");
    gameObject->SetActive(false);
  }
  void DeactiveBox() {
    calls.push_back("DeactiveBox");
    gameObject->SetActive(false);
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& c : calls) n += c == name;
    return n;
  }
  const MethodTable& Methods() const override {
    static const MethodTable table = MethodTable()
                                         .Add<&Receiver::Mark>("Mark")
                                         .Add<&Receiver::Tick>("Tick")
                                         .Add<&Receiver::End>("End")
                                         .Add<&Receiver::Hide>("Hide")
                                         .Add<&Receiver::DeactiveBox>("DeactiveBox");
    return table;
  }
};

// Moves path's local x from 0 to `to` over length seconds.
inline std::shared_ptr<AnimationClip> SlideClip(const std::string& name, std::string_view path,
                                                float length, float to, WrapMode mode) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->wrapMode = mode;
  clip->SetCurve(path, AnimatedProperties::LocalPosition, 0,
                 AnimationCurve::Linear(0, 0, length, to));
  return clip;
}
