// zorvane-scores: the score server. See --help.
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <thread>

#include "engine/core/Log.h"
#include "servers/scores/ScoresCommandLine.h"

int main(int argc, char** argv) {
  ScoresCommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (line.help) {
    // Help is answered before the error check, so it wins when both are set.
    std::fputs(line.admin ? kAdminHelp : kServerHelp, stdout);
    return 0;
  }
  if (!line.error.empty()) {
    std::fprintf(stderr, "zorvane-scores: %s (see --help)\n", line.error.c_str());
    return 2;
  }
  try {
    if (line.admin) {
      // One connection is enough for a single command run on this thread.
      auto store = OpenStore(line.store, 1);
      std::string out, err;
      int code = RunAdmin(*store, line.adminWords, out, err);
      std::fputs(out.c_str(), stdout);
      std::fputs(err.c_str(), stderr);
      return code;
    }
    // Stop signals are taken by one thread of their own, so that the server stops cleanly.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Must come before any thread is started: new threads inherit this mask, and a thread without
    // it could take SIGTERM by its default action and end the process.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed then fails with an error instead of killing
    // the server.
    signal(SIGPIPE, SIG_IGN);

    // One connection per worker unless told, so no worker waits for another's query to end.
    int connections =
        line.store.connections > 0 ? line.store.connections : WorkerCount(line.service.threads);
    auto store = OpenStore(line.store, static_cast<size_t>(connections));
    ScoreService service(*store, line.service);
    int port = service.Bind();
    if (port < 0) return 1;
    Log::Info(
        "scores: listening on " + line.service.host + ":" + std::to_string(port) + " with " +
        std::to_string(service.ThreadCount()) + " threads, on " +
        (line.store.db.empty() && !std::getenv("ZORVANE_SCORES_DB") ? "SQLite" : "PostgreSQL"));
    std::printf("port %d\n", port);
    // Stdout is buffered when it is a pipe, so without the flush a parent process could wait for
    // the port.
    std::fflush(stdout);
    std::thread stopper([&] {
      int signal = 0;
      sigwait(&stopSignals, &signal);
      service.Stop();
    });
    bool ok = service.Listen();
    // Listen can also return without a signal, with the stopper still in sigwait. This wakes it,
    // or the join would never end. If it has already woken, the extra signal stays blocked and
    // does nothing.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return ok ? 0 : 1;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "zorvane-scores: %s\n", failure.what());
    return 1;
  }
}
