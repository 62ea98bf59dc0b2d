#pragma once
// Connects the run flow's calls to the runner, the language tables and the page that follows a
// run (the end-of-run panel until the result pages exist).

void WireRunSeams();
