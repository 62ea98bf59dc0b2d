#pragma once
// Connects the saved progress to the language tables: the codes the saved language is matched
// against and the no-name text a new player gets.

void WireSaveSeams();
