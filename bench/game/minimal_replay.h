/* The yardstick of the core's replay: the same rules of play written as plainly as C allows
   (one array, flood fills, a simple ko), with no allocation and nothing kept but the board. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

enum { kMiniSide = 21, kMiniCells = kMiniSide * kMiniSide };

typedef struct MiniBoard {
  signed char at[kMiniCells]; /* 0 empty, 1 black, 2 white, 3 the ring around the points */
  int ko;                     /* the point the side to move may not take back, 0 for none */
  int toMove;                 /* 1 or 2 */
  int captured[3];            /* stones taken by black [1] and white [2] */
} MiniBoard;

/* An empty 19 x 19 board with its ring, `toMove` to move. */
void MiniStart(MiniBoard* b, int toMove);

/* The move of the side to move at (col, row), 1..19 each: 1 when played (captures taken
   off, the turn passed), 0 when refused (occupied, the ring, the ko point, no liberty). */
int MiniPlay(MiniBoard* b, int col, int row);

#ifdef __cplusplus
}
#endif
