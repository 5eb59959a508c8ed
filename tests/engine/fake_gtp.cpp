// A scripted GTP engine for the library's process tests. The first argument picks how it
// misbehaves:
//   ok          answers every command; genmove gives D4
//   hang-once   the first run never answers genmove (it creates the file named by the second
//               argument), later runs behave like ok
//   hang        never answers genmove
//   die         exits at genmove
//   garbage     answers genmove with a line that is no GTP reply
// "showargs" answers with all arguments joined by '|'.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "ok";
  if (mode == "hang-once") {
    const std::string marker = argc > 2 ? argv[2] : "";
    if (std::ifstream(marker).good()) {
      mode = "ok";
    } else {
      std::ofstream(marker) << "ran\n";
      mode = "hang";
    }
  }
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line == "quit") {
      std::cout << "=\n\n" << std::flush;
      return 0;
    }
    if (line == "showargs") {
      std::string joined;
      for (int i = 1; i < argc; ++i) joined += (i > 1 ? "|" : "") + std::string(argv[i]);
      std::cout << "= " << joined << "\n\n" << std::flush;
      continue;
    }
    if (line.rfind("genmove", 0) == 0) {
      if (mode == "hang") {
        pause();
      } else if (mode == "die") {
        return 3;
      } else if (mode == "garbage") {
        std::cout << "I think D4\n\n" << std::flush;
        continue;
      }
      std::cout << "= D4\n\n" << std::flush;
      continue;
    }
    std::cout << "=\n\n" << std::flush;
  }
  return 0;
}
