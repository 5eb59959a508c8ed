// Asks the library for a move on a thread and leaves the program while the engine still
// thinks: what the library started must go with the program. The engine is the one the
// settings name; the argument is a file that lists its processes once they run.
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
  static weiqi::stoneai::StoneAi ai;
  std::thread([] {
    const weiqi::GameState g = weiqi::stoneai::FreshState();
    ai.Move(g.Board.data(), true);
  }).detach();
  // The wrapper and the engine behind it each add a line.
  for (int i = 0; i < 500; ++i) {
    std::ifstream list(argv[1]);
    int lines = 0;
    for (std::string line; std::getline(list, line);) ++lines;
    if (lines >= 2) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::exit(0);
}
