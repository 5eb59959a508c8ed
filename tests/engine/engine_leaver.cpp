// Asks the library for a move on a thread and, while the engine still thinks, leaves the
// program ("exit") or waits to be killed ("wait"): what the library started must go with the
// program either way. The engine is the one the settings name. Arguments: a file that lists
// its processes once they run, how many lines to wait for (2), and the mode ("exit").
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "game/game_state.h"
#include "stoneai/position.h"
#include "stoneai/session.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const int expected = argc > 2 ? std::atoi(argv[2]) : 2;
  const std::string mode = argc > 3 ? argv[3] : "exit";
  // Never destroyed, as the shipped library keeps its own: the call still runs at exit.
  static auto* const ai = new weiqi::stoneai::StoneAi;
  std::thread([] {
    const weiqi::GameState g = weiqi::stoneai::FreshState();
    ai->Move(g.Board.data(), true);
  }).detach();
  for (int i = 0; i < 500; ++i) {
    std::ifstream list(argv[1]);
    int lines = 0;
    for (std::string line; std::getline(list, line);) ++lines;
    if (lines >= expected) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (mode == "wait")
    while (true) pause();
  std::exit(0);
}
