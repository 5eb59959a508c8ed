// The game clock as SGF records it: TM (main time, seconds) and OT (the overtime, as
// "3x30 byo-yomi" or "25/300 Canadian") in the root; on each move the mover's time left, BL
// or WL, with OB or OW in overtime (byo-yomi periods left, or stones left of the block).
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "game/clock.h"
#include "record/record_line.h"
#include "record/sgf.h"

namespace weiqi {

// Adds the clock's properties to `texts`: `history` holds the times after each move from
// move `firstMove` + 1 on. Existing TM, OT, BL, WL, OB, OW are replaced.
void AddClockProperties(SgfTexts& texts, const TimeControl& tc,
                        const std::vector<GameClock::AfterMoveTimes>& history,
                        std::size_t firstMove = 0);

// What a record's clocks showed at position `k` of `line`: each side's last BL or WL up to
// it, as "1:23" or, with OB or OW, "0:08 · 2"; empty for a side whose moves carry none.
std::pair<std::string, std::string> RecordedClocks(const RecordLine& line, int k);

}  // namespace weiqi
