#pragma once
// Where the run flow reaches up into the runner, the track, the pages and the language tables.
// The composition root wires each call; unwired, the call does nothing (tests of the registry
// alone need no track), and a text comes back empty.

#include <functional>
#include <string>

#include "engine/ui/Font.h"
#include "state/TypeItems.h"

// The page a settled run hands over to.
enum class RunEndPage { none, highScore, openBox, achievement };

struct RunSeams {
  // The track's save of where it stands, so the next launch resumes there.
  static inline std::function<void()> updateIndexRunTerrain;
  // The pool of other objects puts every pickup back (a new run).
  static inline std::function<void()> resetPickups;
  // The accepted mission and challenge rebuild their progress (a new run).
  static inline std::function<void()> resetMissions;
  static inline std::function<void()> resetChallenge;
  // A revival: the runner drops its power-ups, restarts on the middle lane and runs again.
  static inline std::function<void()> dropPowerUps;
  static inline std::function<void()> restartRunner;
  static inline std::function<void()> setRunnerRunning;
  // Obstacles and pickups within the radius around the runner are reset and hidden.
  static inline std::function<void(float radius)> clearAroundRunner;
  // The pursuer restarts in its near place.
  static inline std::function<void()> restartPursuerNear;
  // The double tap: the runner rides a hoverboard from stock.
  static inline std::function<void()> useSkis;
  // An in-run item button's item goes to work on the runner (a head start, a score booster).
  static inline std::function<void(TypeItems kind)> useItemBought;
  // The head-start button of the in-run item bar shows or hides its lock icon.
  static inline std::function<void(bool locked)> showHeadStartLock;
  // The page that follows a settled run is opened.
  static inline std::function<void(RunEndPage page)> openRunEndPage;
  // A text of the language tables in the current language, by its name ("menuInforDetail").
  static inline std::function<std::string(const std::string& name)> languageText;
  // The current language's title font (font A).
  static inline std::function<FontPtr()> fontA;

  // Every hook unwired again.
  static void Clear() {
    updateIndexRunTerrain = resetPickups = resetMissions = resetChallenge = nullptr;
    dropPowerUps = restartRunner = setRunnerRunning = restartPursuerNear = nullptr;
    clearAroundRunner = nullptr;
    showHeadStartLock = nullptr;
    useSkis = nullptr;
    useItemBought = nullptr;
    openRunEndPage = nullptr;
    languageText = nullptr;
    fontA = nullptr;
  }

  static void Call(const std::function<void()>& hook) {
    if (hook) hook();
  }
  static std::string LanguageText(const std::string& name) {
    return languageText ? languageText(name) : std::string();
  }
};
