#pragma once
// The pursuer's templates: the officer with the pursuer component and its clips, and the police
// car parked on the menu.

struct Pursuer {
  // Registers "EnemyLeft" and "PoliceCar"; safe to call more than once.
  static void Register();
  static constexpr const char* enemyTemplate = "EnemyLeft";
  static constexpr const char* carTemplate = "PoliceCar";
};
