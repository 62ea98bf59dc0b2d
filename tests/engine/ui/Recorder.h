/*
 * Logs each callback in order of arrival and keeps the latest number and text passed along, so UI
 * tests can bind events to it by method name and compare the log afterwards.
 */
#pragma once
// A component that records the calls by name it receives.

#include <string>
#include <vector>

#include "engine/core/Component.h"

class Recorder : public Component {
 public:
  std::vector<std::string> calls;
  // Starts outside a slider's 0..1 range, so an untouched value stands out.
  float lastFloat = -1;
  std::string lastText;
  void Click() { calls.push_back("Click"); }
  void Down() { calls.push_back("Down"); }
  void Held() { calls.push_back("Held"); }
  void Up() { calls.push_back("Up"); }
  void Changed(float v) {
    calls.push_back("Changed");
    lastFloat = v;
  }
  void Ended(std::string t) {
    calls.push_back("Ended");
    lastText = t;
  }
  const MethodTable& Methods() const override {
    // Built on the first call and shared by all recorders. A new callback needs an entry here to
    // be found by name.
    static const MethodTable table = [] {
      MethodTable t;
      t.Add<&Recorder::Click>("Click").Add<&Recorder::Down>("Down").Add<&Recorder::Held>("Held");
      t.Add<&Recorder::Up>("Up").Add<&Recorder::Changed>("Changed").Add<&Recorder::Ended>("Ended");
      return t;
    }();
    return table;
  }
};
