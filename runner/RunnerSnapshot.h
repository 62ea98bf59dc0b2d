#pragma once
// The runner's and the camera's state in the JSON snapshot of the command line.

void AddRunnerSnapshotSection();
