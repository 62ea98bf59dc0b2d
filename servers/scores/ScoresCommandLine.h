#pragma once
// The command line of zorvane-scores: the server's options, the admin commands and the help.

#include <memory>
#include <string>
#include <vector>

#include "servers/scores/ScoreService.h"
#include "servers/scores/ScoreStore.h"

struct StoreOptions {
  std::string dataDir;  // SQLite's directory; empty = the XDG data directory
  std::string db;       // a postgresql:// connection string, or empty for SQLite
  // Database connections of this process; 0 = one per worker thread. With several processes on
  // one PostgreSQL their sum stays under its max_connections.
  int connections = 0;
};

struct ScoresCommandLine {
  bool help = false;
  bool admin = false;
  StoreOptions store;
  ServiceSettings service;
  std::vector<std::string> adminWords;  // the admin command and its arguments
  std::string error;                    // set when the line cannot be used
};

ScoresCommandLine ParseCommandLine(const std::vector<std::string>& arguments);
extern const char* const kServerHelp;
extern const char* const kAdminHelp;

// SQLite in the data directory, or PostgreSQL when a connection string is given (also read from
// ZORVANE_SCORES_DB, which keeps a password off the process list).
std::unique_ptr<ScoreStore> OpenStore(const StoreOptions& options, size_t connections);
std::string DefaultDataDir();

// Runs an admin command; prints to out and err, returns the exit code.
int RunAdmin(ScoreStore& store, const std::vector<std::string>& words, std::string& out,
             std::string& err);
