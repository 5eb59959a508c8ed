// The autosaved game: written and read back it rebuilds to exactly what the board showed, by
// the moves and steps that made it; a broken or hostile file is refused and touches nothing;
// each window's session keeps its own file, and a dead window's file is offered once.
#include "record/autosave.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "game/game_end.h"
#include "game/play.h"
#include "game/quiet_ui.h"
#include "game/start_up.h"
#include "record/autosave_files.h"
#include "record/file_access.h"
#include "record/navigation.h"
#include "record/record_line.h"
#include "record/sgf.h"
#include "scoring/dead_marks.h"
#include "tests/support/files.h"
#include "tests/support/real_games.h"
#include "tests/support/started_state.h"

namespace weiqi::testing {
namespace {

// Everything a user sees of the game, and what the next move or count depends on.
std::string Shown(const GameState& g) {
  // The state becomes text, so that two games can be compared in one step and a mismatch prints
  // both boards. Start stones and a result's points are not part of it.
  std::string out = "size " + std::to_string(g.Size) + "\n";
  for (int row = 1; row <= g.Size; ++row) {
    for (int col = 1; col <= g.Size; ++col) {
      const int16 v = g.Board(col, row);
      // A stone comes before a ko ban, so '!' appears on empty points only.
      char c = v == kBlack ? 'X' : v == kWhite ? 'O' : g.KoBan(col, row) ? '!' : '.';
      // Dead stones turn into small letters. A dead mark on an empty point would not show here.
      if (v != kEmpty && g.DeadMark(col, row)) c = v == kBlack ? 'x' : 'o';
      out += c;
    }
    out += '\n';
  }
  // Flags are compared with zero first, so different nonzero values count as the same. A result
  // without a winner is written with the value of an empty point.
  out += "move " + std::to_string(g.MoveNumber) + (g.BlackToMove ? " B" : " W") + " captures " +
         std::to_string(g.CapturedByBlack) + "/" + std::to_string(g.CapturedByWhite) + " record " +
         std::to_string(g.RecordLoaded != 0) + " at " + std::to_string(g.RecordPosition) + "/" +
         std::to_string(g.RecordLength) + " branch " + std::to_string(g.BranchPosition) +
         " reviewing " + std::to_string(g.Reviewing != 0) + " numbers " +
         std::to_string(g.ShowMoveNumbers != 0) + " komi " + std::to_string(g.Komi) + " result " +
         std::to_string(static_cast<int>(g.Result.kind)) + "/" +
         std::to_string(g.Result.winner ? BoardValue(*g.Result.winner) : kEmpty) + " serial " +
         std::to_string(g.SaveSerial) + " first " + std::to_string(g.FirstToMove != 0) + "\nmoves";
  // Stops at the end of the move list even when the move number is higher, so a wrong count shows
  // up as a difference instead of a read outside the list.
  for (int k = 1; k <= g.MoveNumber && k <= g.MoveList.Upper(); ++k)
    out += " " + std::to_string(g.MoveList.Col(k)) + "," + std::to_string(g.MoveList.Row(k));
  return out;
}

// A record with a variation at move 3, a comment and, on the variation, a stone set up.
constexpr std::string_view kTree =
    "(;GM[1]FF[4]SZ[19]PB[黑]PW[白]KM[6.5]C[开局]"
    ";B[pd];W[dp](;B[pq];W[dd];B[qk])(;B[dd]C[变化];W[pp]AB[jj];B[fq]))";

// A variation that begins by setting stones up, and one whose move node also takes a stone away.
constexpr std::string_view kSetupTree =
    "(;GM[1]FF[4]SZ[19]PB[黑]PW[白]KM[6.5]"
    ";B[pd];W[dp](;B[pq];W[dd])(;AB[jj]AW[kk]C[参考图];B[dd];W[pp]AE[jj]AB[qq];B[fq]))";

// One game with all that a save needs beside the state: the record's line, its texts and a silent
// user interface. A copy carries its own state and line and can be played on without touching the
// first.
struct Game {
  GameState g = StartedState();
  QuietUi quiet;
  RecordLine line;
  // Tells whether `line` belongs to the game. File() hands the line to SaveGame only when this is
  // set; otherwise it passes null, meaning a game without a record.
  bool record = false;
  SgfTexts texts;

  Ui ui() { return quiet.ui(); }
  // A failed assertion leaves only this function, not the test that called it; `record` then stays
  // false and the line keeps its old content.
  void Load(std::string_view sgf) {
    auto parsed = ParseSgf(sgf);
    ASSERT_TRUE(parsed) << parsed.error().message;
    line = RecordLine(std::move(parsed->tree));
    Ui u = ui();
    LoadRecordLine(g, u, line);
    record = true;
  }
  // Nothing here checks that a step moved the game, so a case has to know how many moves its line
  // still holds.
  void Step(int n) {
    Ui u = ui();
    for (int i = 0; i < n; ++i) StepForwardOnLine(g, u, line);
  }
  // Colours alternate by the state's own turn. The point must be legal there: an occupied or
  // banned one fails the assertion.
  void Play(int col, int row) {
    Ui u = ui();
    ASSERT_EQ(PlayStoneAt(g, u, static_cast<int16>(col), static_cast<int16>(row)),
              MoveResult::Played);
  }
  // Plays the beginning of a stored game. `moves` must not exceed the game's length, because
  // resize would then fill up with default moves. PlayRecord answers with an empty text on
  // success.
  void PlayReal(int moves) {
    const auto game = ReadGame("105471687.qp");
    ASSERT_TRUE(game);
    RecordFile first = *game;
    first.moves.resize(static_cast<std::size_t>(moves));
    Ui u = ui();
    ASSERT_EQ(PlayRecord(g, u, first), "");
  }
  std::string File() const { return FormatSavedGame(SaveGame(g, record ? &line : nullptr, texts)); }
};

// `reach` gets a newly started game and brings it to the state that is to be saved.
struct Case {
  const char* name;
  std::function<void(Game&)> reach;
};

// Each case leaves the game in a state that a list of moves alone would not always rebuild:
// captures, marks, setup stones, branches, and own moves on top of a record.
const Case kCases[] = {
    {"a game on the board with captures", [](Game& x) { x.PlayReal(150); }},
    {"a game on a 9 x 9 board, a corner stone taken and dead marks",
     [](Game& x) {
       // The size is set before the first stone. Black 9,8 and White 9,9 leave the corner stone
       // one liberty, Black 8,9 takes it, and White 5,5 is the stone marked dead afterwards.
       SetBoardSize(x.g, 9);
       for (const auto& [col, row] : {std::pair{9, 8}, {9, 9}, {8, 9}, {5, 5}, {2, 2}})
         x.Play(col, row);
       Ui u = x.ui();
       ToggleDeadGroup(x.g, u.cells, 5, 5);
     }},
    {"a 13 x 13 record stepped into its variation",
     [](Game& x) {
       x.Load("(;GM[1]FF[4]SZ[13];B[aa];W[mm](;B[bb])(;B[cc];W[ll];B[am]))");
       ASSERT_EQ(x.g.Size, 13);
       x.Step(2);
       // Children are taken at the node of move 2, where the record splits; index 1 is the second
       // branch, the one that begins with B[cc].
       ChooseVariation(x.g, x.line, x.line.tree().Children(x.line.NodeAt(2))[1]);
       x.Step(2);
     }},
    {"a pass, dead marks, the result and move numbers",
     [](Game& x) {
       x.PlayReal(80);
       Ui u = x.ui();
       PassMove(x.g, u);
       ToggleMoveNumbers(x.g, u);
       ToggleDeadGroup(x.g, u.cells, 16, 4);
       Resign(x.g);
       // Serial and komi are written straight into the state, so the file has to carry both by
       // itself.
       x.g.SaveSerial = 4;
       x.g.Komi = 0.5f;
     }},
    {"handicap stones, White first",
     [](Game& x) {
       // Start stones and the side to move go in before the reset, which begins the game from
       // them. With FirstToMove false the stone at 16,4 is White's and the one at 4,16 Black's.
       x.g.StartBoard(4, 4) = x.g.StartBoard(16, 16) = kBlack;
       Ui u = x.ui();
       x.g.FirstToMove = false;
       ResetToStartPosition(x.g, u);
       x.Play(16, 4);
       x.Play(4, 16);
     }},
    {"a record stepped to move 4",
     [](Game& x) {
       x.Load(kTree);
       // Four steps play pd, dp, pq and dd of the first branch and leave B[qk] ahead, so the saved
       // position is neither the start nor the end of the line.
       x.Step(4);
     }},
    {"a record's variation followed past its setup",
     [](Game& x) {
       x.Load(kTree);
       x.Step(2);
       ChooseVariation(x.g, x.line, x.line.tree().Children(x.line.NodeAt(2))[1]);
       // Plays dd, then pp with the black stone set up at jj, then fq. The setup stone belongs to
       // no move, so replaying moves alone would miss it.
       x.Step(3);
     }},
    {"own moves played off a record",
     [](Game& x) {
       x.Load(kTree);
       x.Step(2);
       // The record goes on with B[pq] at this place; playing elsewhere leaves it after move 2
       // while the game itself reaches move 4.
       x.Play(10, 10);
       x.Play(11, 10);
     }},
    {"own moves in a variation whose move node sets up, taken back",
     [](Game& x) {
       x.Load(kTree);
       x.Step(2);
       ChooseVariation(x.g, x.line, x.line.tree().Children(x.line.NodeAt(2))[1]);
       x.Step(2);
       x.Play(3, 17);
       x.Play(17, 3);
       Ui u = x.ui();
       // One call takes back one move, so White's 17,3 goes and Black's 3,17 stays, on top of a
       // node that both moves and sets up.
       TakeBackOnLine(x.g, u, x.line);
     }},
    {"own moves after a move node that sets up, past the line's end, taken back",
     [](Game& x) {
       x.Load(kTree);
       x.Step(2);
       ChooseVariation(x.g, x.line, x.line.tree().Children(x.line.NodeAt(2))[1]);
       // Three steps reach fq, the last node of the variation, so both own moves come after the
       // line's end and White plays the first.
       x.Step(3);
       x.Play(3, 17);
       x.Play(17, 3);
       Ui u = x.ui();
       TakeBackOnLine(x.g, u, x.line);
       // jj is column 10, row 10. Taking a move back must not lose the stone that the node of
       // W[pp] put there.
       EXPECT_EQ(x.g.Board(10, 10), kBlack) << "the setup stands";
     }},
    {"own moves in a setup variation, all taken back",
     [](Game& x) {
       x.Load(kSetupTree);
       x.Step(2);
       Ui u = x.ui();
       // This variation begins with a node that sets up stones and has no move. The choice is made
       // on the board here, with the user interface passed along, unlike ChooseVariation in the
       // cases above.
       ChooseVariationOnBoard(x.g, u, x.line, x.line.tree().Children(x.line.BranchAt(2))[1]);
       x.Step(1);
       x.Play(3, 17);
       x.Play(17, 3);
       TakeBackOnLine(x.g, u, x.line);
       TakeBackOnLine(x.g, u, x.line);
     }},
    {"own moves in a setup variation, one taken back",
     [](Game& x) {
       x.Load(kSetupTree);
       x.Step(2);
       Ui u = x.ui();
       ChooseVariationOnBoard(x.g, u, x.line, x.line.tree().Children(x.line.BranchAt(2))[1]);
       // The second step plays W[pp], whose node also takes the stone at jj away again and adds
       // one at qq. The rebuilt board must show neither too many setup stones nor too few.
       x.Step(2);
       x.Play(3, 17);
       x.Play(17, 3);
       TakeBackOnLine(x.g, u, x.line);
     }},
    {"right after entering a setup variation",
     [](Game& x) {
       x.Load(kSetupTree);
       x.Step(2);
       Ui u = x.ui();
       // No step follows the choice. The node with AB[jj]AW[kk] has no move, so a file that kept
       // moves only would lose its stones.
       ChooseVariationOnBoard(x.g, u, x.line, x.line.tree().Children(x.line.BranchAt(2))[1]);
     }},
    {"stepped forward across the setup and back before it",
     [](Game& x) {
       x.Load(kSetupTree);
       x.Step(2);
       Ui u = x.ui();
       ChooseVariationOnBoard(x.g, u, x.line, x.line.tree().Children(x.line.BranchAt(2))[1]);
       x.Step(3);
       StepBackOnLine(x.g, u, x.line);
       StepBackOnLine(x.g, u, x.line);
       StepBackOnLine(x.g, u, x.line);
     }},
    {"stepped back across the setup, then forward again",
     [](Game& x) {
       x.Load(kSetupTree);
       x.Step(2);
       Ui u = x.ui();
       ChooseVariationOnBoard(x.g, u, x.line, x.line.tree().Children(x.line.BranchAt(2))[1]);
       x.Step(3);
       // Four steps back after three forward go one step further than the choice of the variation,
       // so the four steps forward have to cross the setup again.
       for (int i = 0; i < 4; ++i) StepBackOnLine(x.g, u, x.line);
       x.Step(4);
     }},
    {"own moves in a setup variation, back to the record",
     [](Game& x) {
       x.Load(kSetupTree);
       x.Step(2);
       Ui u = x.ui();
       ChooseVariationOnBoard(x.g, u, x.line, x.line.tree().Children(x.line.BranchAt(2))[1]);
       x.Step(2);
       x.Play(3, 17);
       x.Play(17, 3);
       // Leaves both own moves at once, where the cases before take them back one at a time.
       ReturnToLine(x.g, u, x.line);
     }},
    {"own moves taken back to the record",
     [](Game& x) {
       x.Load(kTree);
       x.Step(3);
       x.Play(10, 10);
       Ui u = x.ui();
       // One own move and two take-backs: the second finds no own move left and works on the moves
       // that came from the record.
       TakeBack(x.g, u);
       TakeBack(x.g, u);
     }},
};

// Each state makes a round trip: saved as text, parsed, restored into a new game. It is then
// compared in three ways: by what is shown, by a second save, and by the effect of one more move.
TEST(Autosave, RebuildsExactlyWhatTheBoardShowed) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Game before;
    c.reach(before);
    const std::string file = before.File();
    auto parsed = ParseSavedGame(file);
    ASSERT_TRUE(parsed) << parsed.error();
    Game after;
    Ui u = after.ui();
    auto restored = RestoreGame(*parsed, after.g, u);
    ASSERT_TRUE(restored) << restored.error();
    EXPECT_EQ(Shown(after.g), Shown(before.g));
    // The same game again: its own autosave says the same, tree and line included.
    after.record = after.g.RecordLoaded != 0;
    // Restoring fills the state but hands back the line and the texts separately; without them the
    // second save would lack the record.
    after.line = std::move(restored->line);
    after.texts = restored->texts;
    SavedGame again = SaveGame(after.g, after.record ? &after.line : nullptr, after.texts);
    SavedGame first = *parsed;
    if (!after.record) again.sgf = first.sgf = "";  // game information is re-read, KM added
    // Comparing the texts also covers what Shown leaves out, such as the record's tree and the
    // chosen line.
    EXPECT_EQ(FormatSavedGame(again), FormatSavedGame(first));
    // The next move goes on from there as it would have.
    Game next = before;
    Ui nu = next.ui();
    PlayMove(next.g, nu, CellIndex(10, 3), 1);
    PlayMove(after.g, u, CellIndex(10, 3), 1);
    EXPECT_EQ(Shown(after.g), Shown(next.g));
  }
}

// A valid file with one thing changed.
struct Broken {
  const char* name;
  std::function<std::string(std::string)> change;
};

// Changes the first match only. Without a match the text comes back unchanged, which the caller's
// comparison with the valid file turns into a failure.
std::string Replace(std::string s, std::string_view from, std::string_view to) {
  const std::size_t at = s.find(from);
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

// The search texts fit one particular file, kTree stepped to move 4: position 4, Black to move, no
// captures. Changing that file or the format means changing these too. A case may be refused while
// parsing or only while restoring.
const Broken kBroken[] = {
    {"empty", [](std::string) { return std::string(); }},
    {"another file", [](std::string) { return std::string("(;GM[1]FF[4];B[pd])"); }},
    {"cut short", [](std::string s) { return s.substr(0, s.size() - 5); }},
    {"longer than it says, by lines that are no journal",
     [](std::string s) { return s + ";B[aa]\n;W[bb]\n"; }},
    {"a key twice", [](std::string s) { return Replace(s, "komi ", "turn B\nkomi "); }},
    {"a move off the board", [](std::string s) { return Replace(s, "moves ", "moves 20,3 "); }},
    {"a huge number",
     [](std::string s) { return Replace(s, "position 4", "position 99999999999"); }},
    {"a position past the record",
     [](std::string s) { return Replace(s, "position 4", "position 40"); }},
    {"a line through no node", [](std::string s) { return Replace(s, "line ", "line 3:7"); }},
    {"a line going on after its end",
     [](std::string s) { return Replace(s, "line ", "line 2:0 3:1"); }},
    {"a line ending past the tree", [](std::string s) { return Replace(s, "line ", "line 9:0"); }},
    {"a board that does not rebuild",
     [](std::string s) { return Replace(s, "board .", "board X"); }},
    {"captures that do not rebuild",
     [](std::string s) { return Replace(s, "captures 0 0", "captures 5 0"); }},
    {"the other side to move", [](std::string s) { return Replace(s, "turn B", "turn W"); }},
    {"a dead mark on an empty point",
     [](std::string s) { return Replace(s, "dead ", "dead 1,1,1"); }},
    {"a moves list the record does not play",
     [](std::string s) { return Replace(s, "moves 16,4", "moves 4,4"); }},
    {"a broken record", [](std::string s) { return Replace(s, "(;GM[1]", "(;GM[1]B[zz"); }},
    {"a key with a line break in its value",
     [](std::string s) { return Replace(s, "reviewing 1", "reviewing\n1"); }},
    {"a bad result", [](std::string s) { return Replace(s, "result 0 0 0", "result 9 0 0"); }},
    {"no board", [](std::string s) { return Replace(s, "board ", "boardx "); }},
    {"a NaN komi", [](std::string s) { return Replace(s, "komi 7.5", "komi nan"); }},
};

// The file keeps a result's winner as the board's value (1 black, 2 white, 0 for a tie), and
// reads back the result it wrote.
TEST(Autosave, AResultsWinnerKeepsItsBytes) {
  struct WinnerCase {
    const char* name;
    GameResult result;
    // Begins and ends with a line break, so the whole line has to match and not just its
    // beginning.
    const char* line;
  };
  // The first number is the kind: 0 none, 1 resignation, 2 stones, 3 points, 4 time. Renumbering
  // the kinds would give files already written another meaning, and these lines would fail.
  const WinnerCase cases[] = {
      {"none", {}, "\nresult 0 0 0\n"},
      {"black by resignation",
       {GameResult::Kind::Resignation, Colour::Black, 0},
       "\nresult 1 1 0\n"},
      {"white on time", {GameResult::Kind::OnTime, Colour::White, 0}, "\nresult 4 2 0\n"},
      {"a tie by stones", {GameResult::Kind::ByStones, std::nullopt, 0}, "\nresult 2 0 0\n"},
      {"white by points",
       {GameResult::Kind::ByPoints, Colour::White, -3.5f},
       "\nresult 3 2 -3.5\n"},
  };
  for (const WinnerCase& c : cases) {
    GameState g = StartedState();
    g.Result = c.result;
    const std::string file = FormatSavedGame(SaveGame(g, nullptr, {}));
    EXPECT_NE(file.find(c.line), std::string::npos) << c.name << "\n" << file;
    auto parsed = ParseSavedGame(file);
    ASSERT_TRUE(parsed) << c.name << ": " << parsed.error();
    EXPECT_EQ(parsed->result, c.result) << c.name;
  }
}

TEST(Autosave, RefusesABrokenOrHostileFileAndTouchesNothing) {
  Game saved;
  saved.Load(kTree);
  saved.Step(4);
  const std::string file = saved.File();
  ASSERT_NE(file.find("position 4"), std::string::npos) << file;
  ASSERT_NE(file.find("komi 7.5"), std::string::npos) << file;
  for (const Broken& b : kBroken) {
    SCOPED_TRACE(b.name);
    const std::string bad = b.change(file);
    ASSERT_NE(bad, file);
    Game target;
    // The target holds a game of its own, so a restore that fails after clearing or changing
    // something is seen.
    target.PlayReal(30);
    const std::string before = Shown(target.g);
    auto parsed = ParseSavedGame(bad);
    if (!parsed) {
      EXPECT_FALSE(parsed.error().empty());
      continue;
    }
    Ui u = target.ui();
    auto restored = RestoreGame(*parsed, target.g, u);
    // Text that parses can still contradict itself, as with a board its moves do not lead to. The
    // refusal must then come from here, before the target changes.
    ASSERT_FALSE(restored);
    EXPECT_FALSE(restored.error().empty());
    EXPECT_EQ(Shown(target.g), before);
  }
}

TEST(Autosave, NoCutOrFlippedByteCrashesOrRestoresAnotherBoard) {
  Game saved;
  saved.Load(kTree);
  saved.Step(3);
  saved.Play(10, 10);
  const std::string file = saved.File();
  // A fixed seed gives the same damaged files on each run, so a failure can be repeated.
  std::mt19937 random(27);
  for (int i = 0; i < 1500; ++i) {
    std::string bad = file;
    if (i < 500) {
      // The new length is always below the file's, from nothing at all up to one byte missing.
      bad.resize(static_cast<std::size_t>(random() % file.size()));
    } else {
      // Overwrites one to three bytes. A byte may happen to get its old value, so unlike in the
      // test above an unchanged file is possible here.
      for (int flips = 1 + static_cast<int>(random() % 3); flips > 0; --flips)
        bad[random() % bad.size()] = static_cast<char>(random());
    }
    auto parsed = ParseSavedGame(bad);
    if (!parsed) continue;
    Game target;
    Ui u = target.ui();
    const std::string untouched = Shown(target.g);
    auto restored = RestoreGame(*parsed, target.g, u);
    // What the file says it showed is what is shown, or nothing changed.
    if (restored) {
      // Measured against the board in the damaged file, not the saved game's: damage in a comment,
      // for instance, may leave a file that is still valid.
      EXPECT_EQ(SaveGame(target.g, nullptr, {}).board, parsed->board);
    } else {
      EXPECT_EQ(Shown(target.g), untouched);
    }
  }
}

// The journal: each change appended as one line after the whole file gives back exactly the
// game as it was then, and a write cut at any byte gives the game before or after it.
TEST(Autosave, AJournalCutAtAnyByteGivesAStateTheGamePassedThrough) {
  Game x;
  x.Load(kTree);
  std::vector<SavedGame> states;
  const auto state = [&] {
    SavedGame s = SaveGame(x.g, &x.line, x.texts);
    // The players entry alternates between "0 0" and "0 1", so each change also alters an extra
    // value.
    s.extras = {{"players", "0 " + std::to_string(states.size() % 2)}};
    s.changedAt = 1000 + static_cast<std::int64_t>(states.size());
    // Only the fourth state has this entry, so one journal line has to add an extra and the next
    // one has to remove it.
    if (states.size() == 3) s.extras.emplace_back("clock-black", "5000 0 3 0 0 0");
    states.push_back(s);
  };
  state();
  // Stepping, going back, changing branch, editing a comment, playing and taking back each alter
  // other parts of the save. The comment contains a line break, which must not break the journal's
  // rule of one line per change.
  const std::vector<std::function<void()>> changes = {
      [&] { x.Step(1); },
      [&] { x.Step(2); },
      [&] {
        Ui u = x.ui();
        StepBackOnLine(x.g, u, x.line);
      },
      [&] { ChooseVariation(x.g, x.line, x.line.tree().Children(x.line.NodeAt(2))[1]); },
      [&] { x.Step(2); },
      [&] { x.line.tree().SetComment(x.line.NodeAt(3), "一条\n注释"); },
      [&] { x.Play(3, 3); },
      [&] { x.Play(4, 3); },
      [&] {
        Ui u = x.ui();
        TakeBackOnLine(x.g, u, x.line);
      },
  };
  std::string file = FormatSavedGame(states[0]);
  for (const auto& change : changes) {
    change();
    state();
    // Taken anew in each round, because adding a state may move the vector's elements and leave
    // older references invalid.
    const SavedGame& before = states[states.size() - 2];
    const SavedGame& after = states.back();
    const std::string line = JournalEntry(before, after);
    ASSERT_FALSE(line.empty());
    // The first line break is the last character, so the entry is exactly one line. The check
    // above keeps size() - 1 from wrapping round on an empty one.
    ASSERT_EQ(line.find('\n'), line.size() - 1);
    // The longest cut lacks only the line break. Even then the earlier state is expected, so it is
    // the line break that makes an entry count.
    for (std::size_t cut = 0; cut < line.size(); ++cut) {
      SCOPED_TRACE("change " + std::to_string(states.size() - 1) + " cut at " +
                   std::to_string(cut));
      auto parsed = ParseSavedGame(file + line.substr(0, cut));
      ASSERT_TRUE(parsed) << parsed.error();
      EXPECT_EQ(*parsed, before);
    }
    // Appended only after all the cuts, so each round starts from a file whose entries are
    // complete and the final file carries all nine changes.
    file += line;
    auto parsed = ParseSavedGame(file);
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_EQ(*parsed, after);
    Game target;
    Ui u = target.ui();
    auto restored = RestoreGame(*parsed, target.g, u);
    ASSERT_TRUE(restored) << restored.error() << " at change " << states.size() - 1;
  }
  // The last state rebuilds as the board showed it.
  auto parsed = ParseSavedGame(file);
  ASSERT_TRUE(parsed);
  Game target;
  Ui u = target.ui();
  auto restored = RestoreGame(*parsed, target.g, u);
  ASSERT_TRUE(restored) << restored.error();
  EXPECT_EQ(Shown(target.g), Shown(x.g));
  // Nothing changed: nothing to append.
  EXPECT_EQ(JournalEntry(states.back(), states.back()), "");
}

TEST(Autosave, AStepInABigRecordAppendsAFewBytes) {
  const auto bytes = ReadFileBytes(GamePath("105471687.sgf").string());
  std::string big = bytes;
  Game x;
  x.Load(big);
  x.Step(100);
  SavedGame before = SaveGame(x.g, &x.line, x.texts);
  x.Step(1);
  SavedGame after = SaveGame(x.g, &x.line, x.texts, false);
  // The record's text is copied from the earlier save, so the two do not differ in it and the
  // entry holds only what the step changed.
  after.sgf = before.sgf;
  const std::string line = JournalEntry(before, after, false);
  // The limit does not depend on the record's length: a step must not write the record again.
  EXPECT_LT(line.size(), 120u) << line;
  // Back one: fewer still.
  Ui u = x.ui();
  StepBackOnLine(x.g, u, x.line);
  SavedGame back = SaveGame(x.g, &x.line, x.texts, false);
  back.sgf = before.sgf;
  EXPECT_LT(JournalEntry(after, back, false).size(), 120u);
}

TEST(Autosave, ADamagedJournalLineBeforeOthersIsRefused) {
  Game x;
  x.Load(kTree);
  SavedGame a = SaveGame(x.g, &x.line, x.texts);
  x.Step(1);
  SavedGame b = SaveGame(x.g, &x.line, x.texts);
  x.Step(1);
  SavedGame c = SaveGame(x.g, &x.line, x.texts);
  std::string first = JournalEntry(a, b);
  const std::string second = JournalEntry(b, c);
  // Flipping the lowest bit always changes the byte, so the entry is certain to differ from the
  // one written.
  first[first.size() / 2] ^= 1;
  // An interrupted write can only spoil the end of a file. A spoiled line with a good one after it
  // is therefore damage of another kind, and the whole file is refused.
  EXPECT_FALSE(ParseSavedGame(FormatSavedGame(a) + first + second));
  // The last line damaged: a write a crash cut, the state before it.
  auto parsed = ParseSavedGame(FormatSavedGame(a) + second.substr(0, 0) + first);
  ASSERT_TRUE(parsed);
  // The damaged entry still has its line break, so its content, and not just its end, must have
  // been checked. The empty substring adds nothing: the file is `a` and the damaged line.
  EXPECT_EQ(*parsed, a);
}

// A folder of its own for the sessions, removed afterwards.
class SessionFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the six
    // X's.
    char name[] = "/tmp/weiqi-autosave-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    root_ = name;
    // Neither of these two levels exists yet; the session has to create them.
    folder_ = root_ + "/state/weiqi";
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  std::size_t Files() const {
    std::size_t n = 0;
    // Asking first matters, since iterating over a folder that does not exist throws. Such a
    // folder counts as empty.
    if (std::filesystem::exists(folder_))
      for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder_)) ++n;
    return n;
  }
  std::string root_, folder_;
};

TEST_F(SessionFolder, EachWindowKeepsItsOwnFileAndOnlyADeadOnesIsOffered) {
  AutosaveSession first(folder_);
  ASSERT_TRUE(first.ok());
  // Only the owner may enter the folder, for the games in it are private.
  EXPECT_EQ(std::filesystem::status(folder_).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  first.Write("first game");
  EXPECT_EQ(first.Flush(), "");
  {
    // The inner block stands in for a window's life: at its end the session is destroyed and gives
    // up its lock, but its file stays.
    AutosaveSession second(folder_);
    ASSERT_TRUE(second.ok());
    EXPECT_NE(second.path(), first.path());
    second.Write("second game");
    second.Flush();
    // Both windows run: neither file is anyone's to offer.
    EXPECT_FALSE(OrphanAutosave::Find(folder_));
    EXPECT_EQ(ReadFileBytes(first.path()), "first game");
  }  // the second window dies: its file stays, unlocked
  std::optional<OrphanAutosave> orphan = OrphanAutosave::Find(folder_);
  ASSERT_TRUE(orphan);
  EXPECT_EQ(orphan->Read(1000).value_or(""), "second game");
  // Claimed: a third window starting meanwhile does not offer it too.
  EXPECT_FALSE(OrphanAutosave::Find(folder_));
  orphan->Discard();
  EXPECT_FALSE(OrphanAutosave::Find(folder_));
  // Two files are left in all, so discarding the orphan removed the second window's lock as well
  // as its game.
  EXPECT_EQ(Files(), 2u);  // the first window's lock and file
  // Erase drops the saved game while the session goes on; Remove, further down, also takes the
  // lock away and leaves the folder empty.
  first.Erase();
  first.Flush();
  EXPECT_FALSE(std::filesystem::exists(first.path()));
  first.Remove();
  EXPECT_EQ(Files(), 0u);
}

TEST_F(SessionFolder, NoFolderKeepsNothing) {
  AutosaveSession none("");
  EXPECT_FALSE(none.ok());
  none.Write("x");
  // A session without a folder accepts writes and reports no error, so callers need not ask ok()
  // before each one.
  EXPECT_EQ(none.Flush(), "");
  std::filesystem::create_directories(root_);
  WriteFileBytes(root_ + "/file", "x");
  AutosaveSession blocked(root_ + "/file/weiqi");  // a file where the folder should be
  EXPECT_FALSE(blocked.ok());
}

TEST_F(SessionFolder, TheJournalIsAppendedPrivatelyAndTheLastChangeKeptBesideIt) {
  std::string path;
  {
    AutosaveSession session(folder_);
    ASSERT_TRUE(session.ok());
    path = session.path();
    session.Write("whole\n", 1000);
    session.Append("one\n", 2000);
    session.Append("two\n", 3000);
    EXPECT_EQ(session.Flush(), "");
    EXPECT_FALSE(session.NeedsWhole());
    EXPECT_EQ(ReadFileBytes(path), "whole\none\ntwo\n");
    // "whole" with its line break is 6 bytes, and the two entries are 4 each: 14. Writing the file
    // anew for each entry would give more.
    EXPECT_EQ(session.BytesWritten(), 14u);
    // The lock's name is the game file's with its last nine characters replaced, so this depends
    // on the length of that ending.
    for (const std::string& file : {path, path.substr(0, path.size() - 9) + ".lock"})
      EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
                std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
          << file;
    // Gone behind its back: the append fails, and nothing more is appended until a whole write.
    std::filesystem::remove(path);
    // An append must not create the file again: entries without the whole save before them could
    // not be read back.
    session.Append("three\n", 4000);
    EXPECT_NE(session.Flush(), "");
    EXPECT_TRUE(session.NeedsWhole());
    session.Write("again\n", 5000);
    EXPECT_EQ(session.Flush(), "");
    session.Append("four\n", 6000);
    EXPECT_EQ(session.Flush(), "");
    // "three" is missing for good. The failed entry is not kept for later, since the whole write
    // after it already holds the newer state.
    EXPECT_EQ(ReadFileBytes(path), "again\nfour\n");
  }
  std::optional<OrphanAutosave> orphan = OrphanAutosave::Find(folder_);
  ASSERT_TRUE(orphan);
  // The time given with the last append, read after the session has ended, so it must have been
  // stored on disk.
  EXPECT_EQ(orphan->LastChange(), 6000);
}

TEST_F(SessionFolder, EveryDeadWindowsFileIsFoundTheNewestFirst) {
  std::vector<std::string> paths;
  // Each session ends with its round, so all three files are without an owner when the search
  // begins.
  for (int i = 0; i < 3; ++i) {
    AutosaveSession session(folder_);
    session.Write("game " + std::to_string(i));
    session.Flush();
    paths.push_back(session.path());
    // Apart in time, as the file system tells it.
    std::filesystem::last_write_time(
        paths.back(), std::filesystem::file_time_type::clock::now() + std::chrono::seconds(i));
  }
  std::vector<OrphanAutosave> all = OrphanAutosave::FindAll(folder_);
  ASSERT_EQ(all.size(), 3u);
  // Newest first is the reverse of the order of writing: all[0] is paths[2].
  for (int i = 0; i < 3; ++i) EXPECT_EQ(all[static_cast<std::size_t>(i)].path(), paths[2 - i]);
  EXPECT_TRUE(OrphanAutosave::FindAll(folder_).empty());  // claimed
  // Destroying the found files gives up the claims but deletes nothing, unlike Discard.
  all.clear();
  EXPECT_EQ(OrphanAutosave::FindAll(folder_).size(), 3u);  // let go: offered again
}

TEST_F(SessionFolder, AnotherUsersFolderIsNotUsed) {
  // Only root can give a folder to another user, so under other accounts the case is skipped.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a folder away";
  std::filesystem::create_directories(folder_);
  ASSERT_EQ(::chown(folder_.c_str(), 65534, 65534), 0);
  AutosaveSession session(folder_);
  EXPECT_FALSE(session.ok());
  // The message has to say that the folder does not belong to the user, not just that it failed.
  EXPECT_NE(session.failure().find("不属于你"), std::string::npos) << session.failure();
}

// A save killed half-way leaves its temporary file; the next start of either program removes
// it, while a save still at work keeps its own.
TEST_F(SessionFolder, ALeftoverOfAKilledSaveGoesAtTheNextStartAndOneInUseStays) {
  const std::string notes = root_ + "/state/weiqi", records = root_ + "/records";
  std::filesystem::create_directories(records);
  // A separate process is needed, because the save must be stopped by a kill that leaves it no
  // chance to clean up.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SetTemporaryNotes(notes);
    std::string problem;
    // One gibibyte keeps the write going long enough for the parent to see the temporary file.
    const std::string bytes(std::size_t{1} << 30, 'x');  // long enough to be killed in
    ReplaceFile(records + "/game.sgf", bytes, problem);
    ::_exit(0);
  }
  std::string leftover;
  // Looks up to 4000 times with a pause of a millisecond between, and stops at the first sight of
  // the file, so that the kill still lands during the write.
  for (int i = 0; i < 4000 && leftover.empty(); ++i) {
    for (const auto& e : std::filesystem::directory_iterator(records))
      if (e.path().filename().string().ends_with(".weiqi-tmp")) leftover = e.path().string();
    if (leftover.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  // Checked only after the kill and the wait, so a failure leaves no child running. By now the
  // child is gone, and with it any lock it held.
  ASSERT_FALSE(leftover.empty()) << "the save was never seen at work";
  ASSERT_TRUE(std::filesystem::exists(leftover));
  EXPECT_TRUE(leftover.find("/.game.sgf.") != std::string::npos) << leftover;
  // A save at work beside it holds its file; a file of that shape nobody noted stays too.
  const std::string busy = records + "/.game.sgf.AbCdEf.weiqi-tmp";
  WriteFileBytes(busy, "busy");
  const int held = ::open(busy.c_str(), O_RDONLY | O_CLOEXEC);
  // A flock belongs to the opened file, not to the process, so it also holds against another open
  // of the same file from within this test.
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  const std::string other = records + "/.notes.txt.AbCdEf.weiqi-tmp";
  WriteFileBytes(other, "someone else's");
  // Only the killed save's file has both a note and no lock. The busy one is locked and without a
  // note, the third has no note.
  RemoveLeftoverTemporaries(notes);
  EXPECT_FALSE(std::filesystem::exists(leftover));
  EXPECT_TRUE(std::filesystem::exists(busy));
  EXPECT_TRUE(std::filesystem::exists(other));
  // The target never appears: the save was killed before its temporary file could take the
  // target's name.
  EXPECT_FALSE(std::filesystem::exists(records + "/game.sgf"));
  // The note is gone with it; the held one is noted by nobody, so it stays after its save too.
  for (const auto& e : std::filesystem::directory_iterator(notes))
    EXPECT_FALSE(e.path().filename().string().ends_with(".note")) << e.path();
  ::close(held);
  RemoveLeftoverTemporaries(notes);
  // With the lock released only the missing note protects the file, so a matching name alone must
  // not be reason enough to delete.
  EXPECT_TRUE(std::filesystem::exists(busy));
}

}  // namespace
}  // namespace weiqi::testing
