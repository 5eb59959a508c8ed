#include "print/book.h"

#include <algorithm>
#include <cmath>

#include "game/handicap.h"
#include "game/point_names.h"
#include "game/texts.h"

namespace weiqi {
namespace {

// Sizes in millimetres on a page; pictures scale them with their width.
constexpr double kTitleSize = 6.0, kTitleHeight = 9.5;
constexpr double kInfoSize = 3.8, kInfoHeight = 6.5;
constexpr double kHeaderGap = 3.0;
constexpr double kCaptionSize = 4.4, kCaptionHeight = 8.5;
constexpr double kNoteStone = 8.0;  // the diameter of a stone in the notes
constexpr double kNoteTextSize = 4.2, kNoteLineHeight = 10.0, kNoteGroupGap = 6.0;
constexpr double kNotesGap = 2.5;  // between the board and its notes
// A picture is laid out as a page of this width would be, then scaled.
constexpr double kPictureBaseWidth = 180.0;

// A board with coordinates is two pitches wider than its lines: size - 1 between the outer
// lines, half a stone and a band for the coordinates on either side. 21 for 19×19.
constexpr double BoardPitches(int size) { return size + 2.0; }

std::string Joined(const std::vector<std::string>& parts, std::string_view gap) {
  std::string out;
  for (const std::string& p : parts) {
    if (p.empty()) continue;
    if (!out.empty()) out += gap;
    out += p;
  }
  return out;
}

std::string Player(const std::string& name, const std::string& rank) {
  return rank.empty() ? name : name + " " + rank;
}

std::string Title(const GameInfo& info) {
  if (!info.event.empty()) return Joined({info.event, info.round}, " ");
  if (!info.black.empty() || !info.white.empty())
    return Arg(Tr("Book", "%1 对 %2"), {info.black.empty() ? Tr("Book", "黑方") : info.black,
                                        info.white.empty() ? Tr("Book", "白方") : info.white});
  return Tr("Book", "棋谱");
}

// The header's lines below the title: the players, then date, place, komi and result.
std::vector<std::string> InfoLines(const GameInfo& info) {
  std::vector<std::string> lines;
  std::vector<std::string> players;
  if (!info.black.empty())
    players.push_back(Arg(Tr("Book", "黑方：%1"), {Player(info.black, info.blackRank)}));
  if (!info.white.empty())
    players.push_back(Arg(Tr("Book", "白方：%1"), {Player(info.white, info.whiteRank)}));
  if (!players.empty()) lines.push_back(Joined(players, "    "));
  std::vector<std::string> facts{info.date, info.place};
  if (!info.komi.empty()) facts.push_back(Arg(Tr("Book", "贴目：%1"), {info.komi}));
  if (!info.result.empty()) facts.push_back(Arg(Tr("Book", "结果：%1"), {ResultText(info.result)}));
  if (const std::string line = Joined(facts, "    "); !line.empty()) lines.push_back(line);
  return lines;
}

double HeaderHeight(const Book& book, int page) {
  if (page > 0) return kInfoHeight + kHeaderGap;
  return kTitleHeight + kInfoHeight * static_cast<double>(InfoLines(book.info).size()) + kHeaderGap;
}

void DrawHeader(const Book& book, int page, const Box& box, PageCanvas& canvas) {
  const double mid = box.x + box.width / 2;
  if (page > 0) {
    canvas.Text(mid, box.y + kInfoHeight / 2, Title(book.info), FontRole::Text, kInfoSize,
                TextAlign::Centre, kRgbBlack);
    return;
  }
  canvas.Text(mid, box.y + kTitleHeight / 2, Title(book.info), FontRole::Heading, kTitleSize,
              TextAlign::Centre, kRgbBlack);
  double y = box.y + kTitleHeight;
  for (const std::string& line : InfoLines(book.info)) {
    canvas.Text(mid, y + kInfoHeight / 2, line, FontRole::Text, kInfoSize, TextAlign::Centre,
                kRgbBlack);
    y += kInfoHeight;
  }
}

Rgb StoneFill(Colour c) { return c == Colour::Black ? kRgbBlack : kRgbWhite; }
Rgb Contrast(Colour c) { return c == Colour::Black ? kRgbWhite : kRgbBlack; }

// Font sizes that fit one or two, and three digits inside a stone of radius r, with a margin.
struct NumberSizes {
  double upToTwo = 0, three = 0;
};
NumberSizes FitNumbers(PageCanvas& measure, double r) {
  NumberSizes s;
  const double w2 = std::max(measure.TextWidth("88", FontRole::Number, 1), 0.1);
  const double w3 = std::max(measure.TextWidth("888", FontRole::Number, 1), 0.1);
  s.upToTwo = std::min(0.95 * r, 1.3 * r / w2);
  s.three = std::min(s.upToTwo, 1.36 * r / w3);
  return s;
}

void DrawStone(PageCanvas& canvas, double cx, double cy, double r, Colour colour, double outline) {
  canvas.Disc(cx, cy, r, StoneFill(colour), colour == Colour::White ? outline : 0, kRgbBlack);
}

void DrawLabel(PageCanvas& canvas, double cx, double cy, const std::string& label, Colour colour,
               const NumberSizes& sizes) {
  canvas.Text(cx, cy, label, FontRole::Number, label.size() >= 3 ? sizes.three : sizes.upToTwo,
              TextAlign::Centre, Contrast(colour));
}

// The notes as tokens: stones carrying a number or letter, and the texts between them.
struct Token {
  bool stone = false;
  std::string text;
  Colour colour = Colour::Black;
};
using Tokens = std::vector<Token>;

// `pattern` with %1 .. %9 replaced by token lists, the rest as text tokens.
Tokens Expand(const std::string& pattern, const std::vector<Tokens>& args) {
  Tokens out;
  std::string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '1');
      if (n < args.size()) {
        if (!text.empty()) out.push_back({false, text, Colour::Black});
        text.clear();
        out.insert(out.end(), args[n].begin(), args[n].end());
        ++i;
        continue;
      }
    }
    text += c;
  }
  if (!text.empty()) out.push_back({false, text, Colour::Black});
  return out;
}

Tokens NoteTokens(const FigureNote& note) {
  Tokens moves;
  for (const NumberedMove& m : note.moves) {
    if (!moves.empty()) moves.push_back({false, Tr("Book", "、"), Colour::Black});
    moves.push_back({true, std::to_string(m.number), m.colour});
  }
  if (note.kind == FigureNote::Kind::Pass) return Expand(Tr("Book", "%1 停一手"), {moves});
  const std::string target = note.target.number != 0 ? std::to_string(note.target.number)
                                                     : std::string(1, note.target.letter);
  Tokens repeat = Expand(Tr("Book", "%1 = %2"), {moves, {{true, target, note.target.colour}}});
  return note.ko ? Expand(Tr("Book", "劫：%1"), {repeat}) : repeat;
}

struct PlacedToken {
  Token token;
  double x = 0, width = 0;
  int line = 0;
};

// The notes wrapped into lines `width` wide at scale `k`; a note is kept on one line unless
// it alone is longer than one.
std::vector<PlacedToken> PlaceNotes(const Figure& figure, double width, double k,
                                    PageCanvas& measure) {
  std::vector<PlacedToken> placed;
  const double stone = kNoteStone * k, gap = kNoteGroupGap * k, pad = 0.4 * k;
  double x = 0;
  int line = 0;
  for (const FigureNote& note : figure.notes) {
    Tokens tokens = NoteTokens(note);
    std::vector<double> widths;
    double total = 0;
    for (const Token& t : tokens) {
      widths.push_back(t.stone ? stone + 2 * pad
                               : measure.TextWidth(t.text, FontRole::Text, kNoteTextSize * k));
      total += widths.back();
    }
    if (x > 0) {
      x += gap;
      if (x + total > width) {
        x = 0;
        ++line;
      }
    }
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      if (x > 0 && x + widths[i] > width) {
        x = 0;
        ++line;
      }
      placed.push_back({tokens[i], x, widths[i], line});
      x += widths[i];
    }
  }
  return placed;
}

double NotesHeight(const std::vector<PlacedToken>& placed, double k) {
  if (placed.empty()) return 0;
  return kNotesGap * k + (placed.back().line + 1) * kNoteLineHeight * k;
}

void DrawNotes(const std::vector<PlacedToken>& placed, const Box& box, double k,
               PageCanvas& canvas) {
  const double r = kNoteStone * k / 2;
  const NumberSizes sizes = FitNumbers(canvas, r);
  for (const PlacedToken& p : placed) {
    const double y = box.y + kNotesGap * k + (p.line + 0.5) * kNoteLineHeight * k;
    if (p.token.stone) {
      const double cx = box.x + p.x + p.width / 2;
      DrawStone(canvas, cx, y, r, p.token.colour, std::max(0.12, 0.05 * r));
      // One size for every number of the notes, so that they share a baseline with the text.
      DrawLabel(canvas, cx, y, p.token.text, p.token.colour, {sizes.three, sizes.three});
    } else {
      canvas.Text(box.x + p.x, y, p.token.text, FontRole::Text, kNoteTextSize * k, TextAlign::Left,
                  kRgbBlack);
    }
  }
}

void DrawCaption(const Figure& figure, const Box& box, double k, PageCanvas& canvas) {
  canvas.Text(box.x + box.width / 2, box.y + box.height / 2, FigureCaption(figure), FontRole::Text,
              kCaptionSize * k, TextAlign::Centre, kRgbBlack);
}

// A figure of numbered moves has a caption; a position has none.
bool Captioned(const Figure& f) {
  return !f.notes.empty() || std::any_of(f.stones.begin(), f.stones.end(),
                                         [](const FigureStone& s) { return s.number != 0; });
}

Box Printable(const Paper& paper) {
  return {paper.left, paper.top, paper.width - paper.left - paper.right,
          paper.height - paper.top - paper.bottom};
}

}  // namespace

double GameHeaderHeight(const GameInfo& info) { return HeaderHeight(Book{info, {}, 100}, 0); }

void DrawGameHeader(const GameInfo& info, const Box& box, PageCanvas& canvas) {
  DrawHeader(Book{info, {}, 100}, 0, box, canvas);
}

GameInfo InfoOfRecord(const std::vector<SgfProperty>& root) {
  GameInfo info;
  info.black = PropertyText(root, "PB");
  info.blackRank = PropertyText(root, "BR");
  info.white = PropertyText(root, "PW");
  info.whiteRank = PropertyText(root, "WR");
  info.event = PropertyText(root, "EV");
  info.round = PropertyText(root, "RO");
  info.date = PropertyText(root, "DT");
  info.place = PropertyText(root, "PC");
  info.komi = PropertyText(root, "KM");
  info.result = PropertyText(root, "RE");
  return info;
}

std::string ResultText(const std::string& re) {
  if (re == "0" || re == "Draw" || re == "draw") return Tr("Book", "和棋");
  if (re == "Void") return Tr("Book", "无胜负");
  if (re == "?") return Tr("Book", "结果不明");
  if (re.size() < 2 || (re[0] != 'B' && re[0] != 'W') || re[1] != '+') return re;
  const bool black = re[0] == 'B';
  const std::string how = re.substr(2);
  if (how.empty()) return black ? Tr("Book", "黑胜") : Tr("Book", "白胜");
  if (how == "R" || how == "Resign") return black ? Tr("Book", "黑中盘胜") : Tr("Book", "白中盘胜");
  if (how == "T" || how == "Time") return black ? Tr("Book", "黑超时胜") : Tr("Book", "白超时胜");
  if (how == "F" || how == "Forfeit") return black ? Tr("Book", "黑判胜") : Tr("Book", "白判胜");
  if (how.find_first_not_of("0123456789.") == std::string::npos)
    return Arg(black ? Tr("Book", "黑胜 %1 目") : Tr("Book", "白胜 %1 目"), {how});
  return re;
}

Book MakeBook(const GameLine& line, GameInfo info, int movesPerFigure) {
  return {std::move(info), SplitFigures(line, movesPerFigure), movesPerFigure};
}

int FiguresPerPage(const Book& book) {
  return book.movesPerFigure > 0 && book.movesPerFigure <= 50 && book.figures.size() > 1 ? 2 : 1;
}

int PageCount(const Book& book) {
  const int per = FiguresPerPage(book);
  return (static_cast<int>(book.figures.size()) + per - 1) / per;
}

PageLayout LayoutPage(const Book& book, const Paper& paper, int page, PageCanvas& measure) {
  const Box area = Printable(paper);
  PageLayout layout;
  layout.header = {area.x, area.y, area.width, HeaderHeight(book, page)};
  const int per = FiguresPerPage(book);
  const int first = page * per;
  const int count = std::min(per, static_cast<int>(book.figures.size()) - first);
  if (count <= 0) return layout;
  const double blockHeight = (area.Bottom() - layout.header.Bottom()) / count;
  for (int i = 0; i < count; ++i) {
    FigureBlock b;
    b.figure = first + i;
    const double top = layout.header.Bottom() + i * blockHeight;
    b.caption = {area.x, top, area.width, kCaptionHeight};
    const double notes = NotesHeight(
        PlaceNotes(book.figures[static_cast<std::size_t>(b.figure)], area.width, 1, measure), 1);
    const double side = std::max(0.0, std::min(area.width, blockHeight - kCaptionHeight - notes));
    b.board = {area.x + (area.width - side) / 2, b.caption.Bottom(), side, side};
    b.notes = {area.x, b.board.Bottom(), area.width, notes};
    layout.blocks.push_back(b);
  }
  return layout;
}

void DrawPage(const Book& book, const Paper& paper, int page, PageCanvas& canvas) {
  const PageLayout layout = LayoutPage(book, paper, page, canvas);
  DrawHeader(book, page, layout.header, canvas);
  for (const FigureBlock& b : layout.blocks) {
    const Figure& f = book.figures[static_cast<std::size_t>(b.figure)];
    DrawCaption(f, b.caption, 1, canvas);
    DrawBoard(f, b.board, canvas);
    DrawNotes(PlaceNotes(f, b.notes.width, 1, canvas), b.notes, 1, canvas);
  }
}

double PictureHeight(const Figure& figure, double width, PageCanvas& measure) {
  const double k = width / kPictureBaseWidth;
  return (Captioned(figure) ? kCaptionHeight * k : 0) + width +
         NotesHeight(PlaceNotes(figure, width, k, measure), k);
}

void DrawPicture(const Figure& figure, double width, PageCanvas& canvas) {
  const double k = width / kPictureBaseWidth;
  double y = 0;
  if (Captioned(figure)) {
    DrawCaption(figure, {0, 0, width, kCaptionHeight * k}, k, canvas);
    y = kCaptionHeight * k;
  }
  DrawBoard(figure, {0, y, width, width}, canvas);
  DrawNotes(PlaceNotes(figure, width, k, canvas), {0, y + width, width, 0}, k, canvas);
}

void DrawBoard(const Figure& figure, const Box& board, PageCanvas& canvas) {
  // A smaller board is drawn as large, with larger points, stones and numbers; the lines and
  // the coordinates keep the 19×19 board's size, which fits every pitch.
  const int size = figure.size;
  const double p = board.width / BoardPitches(size);
  const double p19 = board.width / BoardPitches(kDefaultBoardSize);
  const double x0 = board.x + 1.5 * p, y0 = board.y + 1.5 * p;
  const double inner = std::max(0.1, 0.022 * p19), border = 2.2 * inner;
  for (int i = 0; i < size; ++i) {
    const bool edge = i == 0 || i == size - 1;
    const double w = edge ? border : inner;
    // The outer lines reach over the corners by half their width, so the corners are square.
    const double lo = -border / 2, hi = (size - 1) * p + border / 2;
    canvas.Line(x0 + i * p, y0 + lo, x0 + i * p, y0 + hi, w, kRgbBlack);
    canvas.Line(x0 + lo, y0 + i * p, x0 + hi, y0 + i * p, w, kRgbBlack);
  }
  for (int c = 1; c <= size; ++c)
    for (int r = 1; r <= size; ++r)
      if (IsStarPoint(size, c, r))
        canvas.Disc(x0 + (c - 1) * p, y0 + (r - 1) * p, 0.12 * p19, kRgbBlack, 0, kRgbBlack);
  const double coordSize = 0.42 * p19;
  // The coordinates' centres from the board's edge, clear of the stones on the outer lines.
  const double band = 0.55 * p;
  for (int i = 1; i <= size; ++i) {
    const std::string letter(1, ColumnLetter(i));
    const std::string number = std::to_string(size + 1 - i);  // 1 at the bottom
    const double x = x0 + (i - 1) * p, y = y0 + (i - 1) * p;
    canvas.Text(x, board.y + band, letter, FontRole::Text, coordSize, TextAlign::Centre, kRgbBlack);
    canvas.Text(x, board.Bottom() - band, letter, FontRole::Text, coordSize, TextAlign::Centre,
                kRgbBlack);
    canvas.Text(board.x + band, y, number, FontRole::Text, coordSize, TextAlign::Centre, kRgbBlack);
    canvas.Text(board.Right() - band, y, number, FontRole::Text, coordSize, TextAlign::Centre,
                kRgbBlack);
  }
  const double r = 0.485 * p;
  const NumberSizes sizes = FitNumbers(canvas, r);
  for (const FigureStone& s : figure.stones) {
    const double cx = x0 + (s.at.col - 1) * p, cy = y0 + (s.at.row - 1) * p;
    DrawStone(canvas, cx, cy, r, s.colour, std::max(0.1, 0.04 * r));
    std::string label;
    if (s.number != 0) label = std::to_string(s.number);
    if (s.letter != 0) label = std::string(1, s.letter);
    if (!label.empty()) DrawLabel(canvas, cx, cy, label, s.colour, sizes);
    if (s.last)
      canvas.Ring(cx, cy, label.empty() ? 0.5 * r : 0.84 * r, 0.07 * r, Contrast(s.colour));
  }
}

}  // namespace weiqi
