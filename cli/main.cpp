// weiqi-tool: the record commands of the Go board for scripts; see cli/tool.h.
#include <iostream>
#include <string>
#include <vector>

#include "cli/tool.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = weiqi::tool::Run(args, std::cout, std::cerr);
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "weiqi-tool：无法写出结果\n";
    return 1;
  }
  return status;
}
