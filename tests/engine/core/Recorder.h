/*
 * Turns engine callbacks into text so that a test can compare a whole sequence of calls with one
 * string. A Recorder appends "tag.event" to the Journal it was given, so several recorders sharing
 * a journal produce one interleaved order. The method table lets the scheduler reach four of its
 * methods by name.
 */
#pragma once
// A component that writes each callback it receives into a shared journal.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

struct Journal {
  std::vector<std::string> lines;
  void Add(const std::string& line) { lines.push_back(line); }
  std::string Joined() const {
    std::string out;
    // The separator depends on out being empty, so "a" and "b" give "a b", and an empty journal
    // gives "".
    for (const auto& l : lines) out += (out.empty() ? "" : " ") + l;
    return out;
  }
};

class Recorder : public Component {
 public:
  Recorder(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  int value = 0;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start(value=" + std::to_string(value) + ")"); }
  void FixedUpdate() override {
    if (recordFrames) Note("FixedUpdate");
  }
  void Update() override {
    if (recordFrames) Note("Update");
  }
  void LateUpdate() override {
    if (recordFrames) Note("LateUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Ping() { Note("Ping"); }
  void Pong() { Note("Pong"); }
  void Take(int n) { Note("Take(" + std::to_string(n) + ")"); }
  void StopPing() {
    CancelInvoke("Ping");
    Note("StopPing");
  }

  const MethodTable& Methods() const override {
    // Built on the first call and then shared by the recorders; the strings are the names that
    // Invoke and CancelInvoke take.
    static const MethodTable table = MethodTable()
                                         .Add<&Recorder::Ping>("Ping")
                                         .Add<&Recorder::Pong>("Pong")
                                         .Add<&Recorder::Take>("Take")
                                         .Add<&Recorder::StopPing>("StopPing");
    return table;
  }

  bool recordFrames = false;

 private:
  void Note(const std::string& what) { journal_.Add(tag_ + "." + what); }
  // Held by reference, so the journal must outlive the recorder.
  Journal& journal_;
  std::string tag_;
};
