// What the tests of engine processes look at: the pids a fake engine wrote down, and whether
// one of them still runs.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

namespace weiqi::testing {

// The pids in `file`, one a line, as the fake engine and its wrappers append them.
inline std::vector<pid_t> PidsIn(const std::string& file) {
  std::vector<pid_t> pids;
  std::ifstream in(file);
  for (long pid = 0; in >> pid;) pids.push_back(static_cast<pid_t>(pid));
  return pids;
}

// Alive and not just a zombie waiting for a parent that does not reap.
inline bool Alive(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const std::size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

}  // namespace weiqi::testing
