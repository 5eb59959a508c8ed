// A scripted GTP engine for the library's process tests. The first argument picks how it
// misbehaves:
//   ok          answers every command; genmove gives D4
//   hang-once   the first run never answers genmove (it creates the file named by the second
//               argument), later runs behave like ok
//   hang        never answers genmove nor final_status_list
//   hang-pid    adds its process id to the file named by the second argument, then as hang
//   die         says why on standard error and exits with status 3 at genmove
//   garbage     answers genmove with a line that is no GTP reply
//   refuse      answers genmove with a failure
//   long        answers genmove with 300,000 Chinese characters (900 KB), no move
//   slow        like ok, but each time it has read all there is, it waits the seconds given by
//               the second argument before answering: a round trip costs that long
//   script      follows the file named by the second argument, one directive a line:
//                 log FILE         appends every command line it reads to FILE
//                 commands A B …   what list_commands answers (by default all it knows)
//                 refuse A B …     commands answered with a failure
//                 genmove V …      the answers of genmove in order, then pass
//                 handicap V …     the answer of place_free_handicap
//   review      answers what a review asks with fixed values (see ReviewReply); further
//               arguments: crash=N and silent=N bring it down (SIGSEGV) or keep it silent at
//               top_moves once N stones were played since clear_board (silentfrom=N: at N
//               or more; while=FILE: only while FILE exists), empty=N answers top_moves with
//               no move at all there, pids=FILE adds its
//               process id to FILE, log=FILE appends every command to FILE, name=NAME is
//               what `name` answers (else nothing)
// "showargs" answers with all arguments joined by '|'.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Script {
  std::string log;
  std::vector<std::string> commands = {"protocol_version",
                                       "name",
                                       "version",
                                       "known_command",
                                       "list_commands",
                                       "quit",
                                       "boardsize",
                                       "clear_board",
                                       "komi",
                                       "level",
                                       "play",
                                       "genmove",
                                       "undo",
                                       "set_free_handicap",
                                       "place_free_handicap",
                                       "final_status_list",
                                       "time_settings",
                                       "time_left"};
  std::set<std::string> refused;
  std::vector<std::string> genmove;
  std::string handicap = "D4 Q16";
};

Script ReadScript(const std::string& path) {
  Script script;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string directive, word;
    words >> directive;
    std::vector<std::string> rest;
    while (words >> word) rest.push_back(word);
    if (directive == "log" && !rest.empty()) script.log = rest[0];
    if (directive == "commands") script.commands = rest;
    if (directive == "refuse") script.refused.insert(rest.begin(), rest.end());
    if (directive == "genmove") script.genmove = rest;
    if (directive == "handicap") {
      script.handicap.clear();
      for (const std::string& v : rest) script.handicap += (script.handicap.empty() ? "" : " ") + v;
    }
  }
  return script;
}

}  // namespace

// The review mode's answers: Q16 is best, D4 close to it, K10 worth little; other moves
// have no value. Nothing when the command is not one of a review's.
bool ReviewReply(const std::string& line, std::string& out) {
  if (line == "list_commands") {
    out =
        "= boardsize\nclear_board\nkomi\nlevel\nplay\ngenmove\nset_random_seed\n"
        "top_moves_black\ntop_moves_white\nall_move_values\nestimate_score\n\n";
  } else if (line.rfind("top_moves_", 0) == 0) {
    out = "= Q16 10.5 D4 9.5 C3 4.0\n\n";
  } else if (line == "all_move_values") {
    out = "= Q16 10.5\nD4 9.5\nC3 4.0\nK10 2.0\n\n";
  } else if (line == "estimate_score") {
    out = "= W+3.9 (upper bound: 24.3, lower: -32.1)\n\n";
  } else if (line == "dragon_status") {
    out = "= D4: critical E5 E5\nQ16: alive\nR3: dead\n\n";
  } else if (line.rfind("dragon_stones", 0) == 0) {
    out = line == "dragon_stones D4" ? "= D4 D5\n\n" : "= R3\n\n";
  } else if (line.rfind("genmove", 0) == 0) {
    out = "= R16\n\n";
  } else {
    return false;
  }
  return true;
}

int ReviewMode(int argc, char** argv) {
  int crashAt = -1, silentAt = -1, silentFrom = -1, emptyAt = -1;
  std::string whileFile, name;
  std::ofstream log;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("crash=", 0) == 0) crashAt = std::stoi(a.substr(6));
    if (a.rfind("silent=", 0) == 0) silentAt = std::stoi(a.substr(7));
    if (a.rfind("silentfrom=", 0) == 0) silentFrom = std::stoi(a.substr(11));
    if (a.rfind("empty=", 0) == 0) emptyAt = std::stoi(a.substr(6));
    if (a.rfind("while=", 0) == 0) whileFile = a.substr(6);
    if (a.rfind("pids=", 0) == 0) std::ofstream(a.substr(5), std::ios::app) << getpid() << "\n";
    if (a.rfind("log=", 0) == 0) log.open(a.substr(4), std::ios::app);
    if (a.rfind("name=", 0) == 0) name = a.substr(5);
  }
  int played = 0;
  std::string line;
  while (std::getline(std::cin, line)) {
    if (log.is_open()) log << line << "\n" << std::flush;
    if (line == "clear_board") played = 0;
    if (line.rfind("play ", 0) == 0) ++played;
    if (line.rfind("top_moves_", 0) == 0) {
      if (played == crashAt) {
        std::cout << std::flush;
        ::signal(SIGSEGV, SIG_DFL);
        ::raise(SIGSEGV);
      }
      const bool silent = played == silentAt || (silentFrom >= 0 && played >= silentFrom);
      if (silent && (whileFile.empty() || std::ifstream(whileFile).good())) {
        std::cout << std::flush;
        pause();
      }
    }
    std::string reply;
    if (line.rfind("top_moves_", 0) == 0 && played == emptyAt)
      reply = "= \n\n";
    else if (line == "name")
      reply = "= " + name + "\n\n";
    else if (!ReviewReply(line, reply))
      reply = "=\n\n";
    std::cout << reply << std::flush;
  }
  return 0;
}

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);  // so that in_avail() sees what is waiting to be read
  std::string mode = argc > 1 ? argv[1] : "ok";
  if (mode == "review") return ReviewMode(argc, argv);
  const std::string extra = argc > 2 ? argv[2] : "";
  if (mode == "hang-once") {
    if (std::ifstream(extra).good()) {
      mode = "ok";
    } else {
      std::ofstream(extra) << "ran\n";
      mode = "hang";
    }
  }
  if (mode == "hang-pid") {
    std::ofstream(extra, std::ios::app) << getpid() << "\n";
    mode = "hang";
  }
  const double delay = mode == "slow" ? std::stod(extra) : 0;
  Script script;
  if (mode == "script") script = ReadScript(extra);
  std::size_t nextMove = 0;
  auto reply = [&](const std::string& text) {
    std::cout << text;
    if (delay > 0 && std::cin.rdbuf()->in_avail() > 0) return;  // more to read first
    if (delay > 0) std::this_thread::sleep_for(std::chrono::duration<double>(delay));
    std::cout << std::flush;
  };
  std::string line;
  while (std::getline(std::cin, line)) {
    if (mode == "script") {
      if (!script.log.empty()) std::ofstream(script.log, std::ios::app) << line << "\n";
      const std::string name = line.substr(0, line.find(' '));
      bool known = false;
      for (const std::string& c : script.commands) known = known || c == name;
      if (!known) {
        reply("? unknown command\n\n");
        continue;
      }
      if (script.refused.count(name)) {
        reply("? refused\n\n");
        continue;
      }
      if (name == "list_commands") {
        std::string all;
        for (const std::string& c : script.commands) all += c + "\n";
        reply("= " + all + "\n");
        continue;
      }
      if (name == "genmove") {
        reply("= " + (nextMove < script.genmove.size() ? script.genmove[nextMove++] : "pass") +
              "\n\n");
        continue;
      }
      if (name == "place_free_handicap") {
        reply("= " + script.handicap + "\n\n");
        continue;
      }
    }
    if (line == "quit") {
      reply("=\n\n");
      return 0;
    }
    if (line == "showargs") {
      std::string joined;
      for (int i = 1; i < argc; ++i) joined += (i > 1 ? "|" : "") + std::string(argv[i]);
      reply("= " + joined + "\n\n");
      continue;
    }
    if (line.rfind("final_status_list", 0) == 0 && mode == "hang") {
      std::cout << std::flush;
      pause();
    }
    if (line.rfind("genmove", 0) == 0) {
      if (mode == "hang") {
        std::cout << std::flush;
        pause();
      } else if (mode == "die") {
        std::cerr << "fake_gtp: out of patterns\n" << std::flush;
        return 3;
      } else if (mode == "garbage") {
        reply("I think D4\n\n");
        continue;
      } else if (mode == "long") {
        std::string text = "= ";
        for (int i = 0; i < 300'000; ++i) text += "棋";
        reply(text + "\n\n");
        continue;
      } else if (mode == "refuse") {
        reply("? not today\n\n");
        continue;
      }
      reply("= D4\n\n");
      continue;
    }
    reply("=\n\n");
  }
  return 0;
}
