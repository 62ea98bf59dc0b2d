// Helper process for the preference store tests.
//   store_flush_child flush-loop PATH N   flushes N numbered saves, printing each number once
//                                         its flush has returned
//   store_flush_child set PATH KEY VALUE  saves one text value
//   store_flush_child watch PATH [nobody] opens the store, prints its access and "SaveCoin", saves
//                                         twice, waits for a line on stdin and saves once more,
//                                         printing each flush's result; "nobody" first drops
//                                         root's rights, so that file modes apply

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/io/PreferenceStore.h"

namespace {
void Report(int n) {
  std::string line = std::to_string(n) + "\n";
  // Unbuffered, so every printed number was really flushed before the parent saw it.
  if (write(STDOUT_FILENO, line.data(), line.size()) < 0) std::_Exit(3);
}
}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "flush-loop" && argc == 4) {
    PreferenceStore store(argv[2]);
    int count = std::atoi(argv[3]);
    for (int n = 1; n <= count; ++n) {
      // Three keys per save: a torn save would leave them disagreeing.
      store.SetInt("counter", n);
      store.SetString("mirror", std::to_string(n));
      store.SetString("pad", std::string(300 + n % 50, static_cast<char>('a' + n % 26)));
      if (!store.Flush()) return 2;
      Report(n);
    }
    return 0;
  }
  if (mode == "set" && argc == 5) {
    PreferenceStore store(argv[2]);
    store.SetString(argv[3], argv[4]);
    return store.Flush() ? 0 : 2;
  }
  if (mode == "watch" && (argc == 3 || argc == 4)) {
    if (argc == 4 && (setgid(65534) != 0 || setuid(65534) != 0)) return 4;
    PreferenceStore store(argv[2]);
    const char* access[] = {"writable", "readOnly", "memoryOnly"};
    std::cout << access[static_cast<int>(store.access())] << " " << store.GetString("SaveCoin")
              << std::endl;
    store.SetString("SaveCoin", "121");
    std::cout << store.Flush() << std::endl;
    store.SetString("SaveKey", "7");
    std::cout << store.Flush() << std::endl;
    std::string go;
    std::getline(std::cin, go);
    store.SetString("SaveCoin", "122");
    std::cout << store.Flush() << std::endl;
    return 0;
  }
  std::fprintf(stderr, "usage: store_flush_child flush-loop PATH N | set PATH KEY VALUE\n");
  return 1;
}
