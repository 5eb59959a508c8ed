#include "scoring/count.h"

#include <cmath>

#include "game/start_up.h"
#include "game/texts.h"
#include "scoring/analysis.h"

namespace weiqi {

bool BeginCount(GameState& g, ScoringScratch& s, bool squaresShown) {
  if (squaresShown) return false;
  s.GroupNumber.FillPoints(0);
  s.Influence.FillPoints(0);
  g.TerritoryEstimate.FillPoints(0);
  EstimateTerritory(g, s);
  return true;
}

bool BeginCount(GameState& g, ScoringScratch& s, CellPainter& cells, bool squaresShown) {
  const bool counted = BeginCount(g, s, squaresShown);
  if (counted)
    ForEachEmptyPoint(g, [&](int16 col, int16 row) { ShowTerritory(g, cells, col, row); });
  else
    ForEachEmptyPoint(g, [&](int16 col, int16 row) { cells.PaintEmptyCell(col, row); });
  return counted;
}

CountTotals TallyCount(const GameState& g, bool byStones, int blackCaptures, int whiteCaptures) {
  CountTotals t{0, 0};
  auto toOwner = [&t](int16 estimate, int x) {
    if (estimate > 0)
      t.black += x;
    else if (estimate < 0)
      t.white += x;
  };
  for (int col = 1; col <= g.Size; ++col)
    for (int row = 1; row <= g.Size; ++row) {
      const int16 board = g.Board(col, row);
      const int16 dead = g.DeadMark(col, row);
      if (dead == 0 && board == kBlack) {
        if (byStones) ++t.black;
      } else if (dead == 0 && board == kWhite) {
        if (byStones) ++t.white;
      } else if (board != kEmpty) {
        if (dead == 1) toOwner(g.TerritoryEstimate(col, row), byStones ? 1 : 2);
      } else {
        toOwner(g.TerritoryEstimate(col, row), 1);
      }
    }
  if (!byStones) {
    t.black += blackCaptures;
    t.white += whiteCaptures;
  }
  return t;
}

std::string CountMessage(const CountTotals& totals, bool byStones) {
  return Arg(
      byStones ? Tr("Count", "黑子：%1个\r\n白子：%2个") : Tr("Count", "黑子：%1目\r\n白子：%2目"),
      {std::to_string(totals.black), std::to_string(totals.white)});
}

}  // namespace weiqi

namespace weiqi {

CountTotals TallyByRules(const GameState& g, const SekiAndDame& seki, GameRules rules,
                         int blackCaptures, int whiteCaptures) {
  const bool area = rules != GameRules::Japanese;
  CountTotals t{0, 0};
  auto give = [&t](int16 owner, int x) {
    if (owner == kBlack)
      t.black += x;
    else if (owner == kWhite)
      t.white += x;
  };
  // A region that one colour alone surrounds is that colour's even where the estimate has
  // nothing: no live chain radiates into a region whose empty points lie behind dead stones.
  auto owner = [&seki](int16 estimate, int col, int row) {
    return estimate > 0 ? kBlack : estimate < 0 ? kWhite : seki.enclosedBy(col, row);
  };
  for (int col = 1; col <= g.Size; ++col)
    for (int row = 1; row <= g.Size; ++row) {
      const int16 board = g.Board(col, row);
      const CountPoint kind = seki.points(col, row);
      const int16 estimate = g.TerritoryEstimate(col, row);
      if (board != kEmpty && g.DeadMark(col, row) == 0) {
        if (area) give(board, 1);
      } else if (board != kEmpty) {
        // A dead stone: its point and, as territory, the prisoner; in a seki's eye only the
        // prisoner.
        if (g.DeadMark(col, row) != 1) continue;
        if (kind == CountPoint::SekiEye)
          give(seki.enclosedBy(col, row), 1);
        else
          give(owner(estimate, col, row), area ? 1 : 2);
      } else if (kind == CountPoint::SekiEye) {
        if (area) give(seki.enclosedBy(col, row), 1);
      } else if (kind == CountPoint::Plain) {
        give(owner(estimate, col, row), 1);
      }
    }
  if (!area) {
    t.black += blackCaptures;
    t.white += whiteCaptures;
  }
  return t;
}

void ShowSekiAndDame(const GameState& g, const SekiAndDame& seki, CellPainter& cells) {
  ForEachEmptyPoint(g, [&](int16 col, int16 row) {
    const CountPoint kind = seki.points(col, row);
    if (kind == CountPoint::Plain) {
      // The squares the estimate left out of a region that one colour surrounds.
      const int16 colour = seki.enclosedBy(col, row);
      if (g.TerritoryEstimate(col, row) == 0 && colour != kEmpty) {
        const double m = std::floor((kCellSize + 1) / 2.0), half = m / 2;
        cells.FillCellSquare(col, row, static_cast<float>(m - half), static_cast<float>(m + half),
                             colour == kBlack ? kRgbBlack : kRgbWhite);
      }
      return;
    }
    // Nobody's point, or an eye the rules may not count: no territory square under the mark.
    cells.PaintEmptyCell(col, row);
    cells.DrawCellMark(kind == CountPoint::Dame ? CellMark::Cross : CellMark::Circle, kEmpty, col,
                       row);
  });
}

std::string RulesName(GameRules rules) {
  switch (rules) {
    case GameRules::Chinese:
      return Tr("Count", "中国规则（数子）");
    case GameRules::Japanese:
      return Tr("Count", "日本规则（数目）");
    case GameRules::Unknown:
      break;
  }
  return Tr("Count", "规则未定");
}

GameRules RulesFromSgf(std::string_view ru) {
  std::string v;
  for (const char c : ru)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
      v += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  for (const char* area : {"chinese", "cn", "china", "aga", "nz", "newzealand", "goe", "ing",
                           "tromp-taylor", "tromptaylor"})
    if (v == area) return GameRules::Chinese;
  for (const char* territory : {"japanese", "jp", "japan", "korean", "kr", "korea"})
    if (v == territory) return GameRules::Japanese;
  if (v.find("chinese") != std::string::npos) return GameRules::Chinese;
  if (v.find("japanese") != std::string::npos) return GameRules::Japanese;
  return GameRules::Unknown;
}

std::string SgfRulesValue(GameRules rules) {
  switch (rules) {
    case GameRules::Chinese:
      return "Chinese";
    case GameRules::Japanese:
      return "Japanese";
    case GameRules::Unknown:
      break;
  }
  return {};
}

std::string RulesCountQuestion(GameRules rules) {
  return Arg(Tr("Count", "本局按%1计算。\r\n按此规则数子数目吗？选“否”按%2计算。"),
             {RulesName(rules),
              RulesName(rules == GameRules::Japanese ? GameRules::Chinese : GameRules::Japanese)});
}

std::string RulesCountMessage(const CountTotals& totals, const SekiAndDame& seki, GameRules rules) {
  std::string text =
      Arg(rules == GameRules::Japanese ? Tr("Count", "%1\r\n黑方：%2目\r\n白方：%3目")
                                       : Tr("Count", "%1\r\n黑方：%2子\r\n白方：%3子"),
          {RulesName(rules), std::to_string(totals.black), std::to_string(totals.white)});
  if (seki.sekiChains > 0 || seki.damePoints > 0)
    text += "\r\n" + Arg(Tr("Count", "双活的棋块：%1，单官：%2"),
                         {std::to_string(seki.sekiChains), std::to_string(seki.damePoints)});
  return text;
}

}  // namespace weiqi
