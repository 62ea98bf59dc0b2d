#pragma once
// The runner's posture, the kinds of clip it plays and the classes of its contacts.
// The numbers are fixed: the pursuer copies the posture, and tests and saved logs read them.

enum class StatusHero { idle = 0, run, jump, down, left, right, fall, fallA, fallB, fallC };

enum class TypeAniRun {
  none = 0,
  idleMenu,
  // run families
  runNormal,
  runMagnet,
  runSkis,
  runSkisMagnet,
  runRocket,
  runRocketMagnet,
  runCable,
  runCableMagnet,
  runJumper,
  runBonus,
  jumpNormal,
  jumpPower,
  jumpMagnet,
  jumpMagnetPower,
  jumpSkis,
  jumpSkisPower,
  jumpSkisMagnet,
  jumpSkisMagnetPower,
  fallNormal,
  fallMagnet,
  fallSkis,
  fallSkisMagnet,
  fallRocket,
  fallCable,
  fallJumper,
  moveNormalLeft,
  moveMagnetLeft,
  moveSkisLeft,
  moveSkisMagnetLeft,
  moveRocketLeft,
  moveRocketMagnetLeft,
  moveCableLeft,
  moveCableMagnetLeft,
  moveNormalRight,
  moveMagnetRight,
  moveSkisRight,
  moveSkisMagnetRight,
  moveRocketRight,
  moveRocketMagnetRight,
  moveCableRight,
  moveCableMagnetRight,
  downNormal,
  downMagnet,
  downSkis,
  downSkisMagnet,
  callSkis,
  balloonUp,
  balloonDown,
  balloonDriver,
  seeSideLeft,
  seeSideRight,
  wallLeftSkis,
  wallRightSkis,
  wallLeftSkisMagnet,
  wallRightSkisMagnet,
  dieFront,
  dieBack,
  dieBackScene,
  dieCatch
};

inline bool IsRunClip(TypeAniRun t) {
  return t >= TypeAniRun::runNormal && t <= TypeAniRun::runJumper;
}
inline bool IsJumpClip(TypeAniRun t) {
  return t >= TypeAniRun::jumpNormal && t <= TypeAniRun::jumpSkisMagnetPower;
}
inline bool IsJumpOrFallClip(TypeAniRun t) {
  return t >= TypeAniRun::jumpNormal && t <= TypeAniRun::fallJumper;
}
inline TypeAniRun Offset(TypeAniRun base, int by) {
  return static_cast<TypeAniRun>(static_cast<int>(base) + by);
}

enum class TypeCollider { top = 0, bottom, right, left, front, slower };
