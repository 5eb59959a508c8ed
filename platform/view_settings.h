// How the window is shown: the [view] section of the settings file, and [window] recordpanel.
#pragma once

namespace weiqi {

struct ViewSettings {
  // The board and a margin of one cell fill the square reserved for the board ("zoom" absent
  // or "auto"); "zoom=1" keeps a cell at 510 window units, as the window was first designed.
  bool zoom = true;
  bool coordinates = true;  // letters and numbers in the margin around the board
  bool recordPanel = true;  // a record's texts between the board and the columns
  // "提示" and "复盘" in a row under the other buttons; "[view] learnbuttons=false" leaves
  // the column with the buttons it was designed with.
  bool learnButtons = true;
  // The score graph beside the record's tree, shown once the line has win rates or leads to
  // draw; "[view] graph=false" never shows it. "graph=lead" draws Black's lead, not its win rate.
  bool scoreGraph = true;
  bool graphLead = false;
  // The live analysis ("研究"): "[analysis] perspective=mover" shows win rates and leads for
  // the side to move rather than for Black; "ownership=true" asks KataGo's ownership too,
  // drawn as shaded squares.
  bool moverWinRates = false;
  bool ownership = false;
  // The menus above the window's controls; "[view] menubar=false" leaves the window as it
  // was designed, the controls from its top edge, the keys working all the same.
  bool menuBar = true;
};

}  // namespace weiqi
