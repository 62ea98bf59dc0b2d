#pragma once
// The GL driver's libraries stay in memory until the process ends in sanitizer builds. Mesa
// keeps a few allocations for the life of the process and unloads itself when the window
// closes; the leak report at exit could then not name the driver, and its suppression list
// (scripts/driver-leaks.supp) could not keep the driver's leaks apart from the project's.
// Elsewhere this does nothing.

void KeepGlDriverLoaded();
