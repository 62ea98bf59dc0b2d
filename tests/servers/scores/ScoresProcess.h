#pragma once
// A real zorvane-scores process on a free port of 127.0.0.1, stopped when this goes.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

class ScoresProcess {
 public:
  // Extra arguments follow "--port 0"; the program prints "port N" once it listens.
  explicit ScoresProcess(const std::vector<std::string>& arguments) {
    std::vector<std::string> line = {ZORVANE_SCORES_PROGRAM, "--port", "0"};
    line.insert(line.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : line) argv.push_back(word.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    // The first line tells the port; a program that fails closes the pipe instead.
    FILE* read = fdopen(out[0], "r");
    if (pid_ > 0 && read && std::fscanf(read, "port %d", &port_) != 1) port_ = -1;
    if (read) std::fclose(read);
  }
  ~ScoresProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  ScoresProcess(const ScoresProcess&) = delete;
  ScoresProcess& operator=(const ScoresProcess&) = delete;

  int port() const { return port_; }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  pid_t pid_ = -1;
  int port_ = -1;
};
