#pragma once
// The heroes' templates. Each is the shared figure in its own colours with the runner component,
// its body, its collision box and the points the runner probes from.

#include "engine/core/Template.h"

struct Heroes {
  // Registers the hero templates ("Hero001", ...); safe to call more than once.
  static void Register();
  // The soft disc laid on the ground under a figure of the rig ("FakeShadow").
  static const Template& ShadowTemplate();
  static constexpr const char* firstHero = "Hero001";
  // Every hero template, the first one first.
  static constexpr const char* all[] = {firstHero};
};
