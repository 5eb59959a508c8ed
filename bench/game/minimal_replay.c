#include "bench/game/minimal_replay.h"

#include <string.h>

static const int kSteps[4] = {-1, 1, -kMiniSide, kMiniSide};

void MiniStart(MiniBoard* b, int toMove) {
  memset(b, 0, sizeof *b);
  for (int i = 0; i < kMiniSide; ++i) {
    b->at[i] = b->at[i + kMiniSide * (kMiniSide - 1)] = 3;
    b->at[kMiniSide * i] = b->at[kMiniSide * i + kMiniSide - 1] = 3;
  }
  b->toMove = toMove;
}

/* Whether the chain through `start` has a liberty: a flood fill that stops at the first. */
static int HasLiberty(const MiniBoard* b, int start) {
  unsigned char seen[kMiniCells];
  int stack[kMiniCells];
  memset(seen, 0, sizeof seen);
  const int colour = b->at[start];
  int top = 0;
  stack[top++] = start;
  seen[start] = 1;
  while (top > 0) {
    const int p = stack[--top];
    for (int d = 0; d < 4; ++d) {
      const int q = p + kSteps[d];
      if (b->at[q] == 0) return 1;
      if (b->at[q] == colour && !seen[q]) {
        seen[q] = 1;
        stack[top++] = q;
      }
    }
  }
  return 0;
}

/* Takes the chain through `start` off and returns its size. */
static int Remove(MiniBoard* b, int start) {
  int stack[kMiniCells];
  const int colour = b->at[start];
  int top = 0, count = 0;
  stack[top++] = start;
  b->at[start] = 0;
  while (top > 0) {
    const int p = stack[--top];
    ++count;
    for (int d = 0; d < 4; ++d) {
      const int q = p + kSteps[d];
      if (b->at[q] == colour) {
        b->at[q] = 0;
        stack[top++] = q;
      }
    }
  }
  return count;
}

int MiniPlay(MiniBoard* b, int col, int row) {
  const int p = col + kMiniSide * row;
  if (col < 0 || col >= kMiniSide || row < 0 || row >= kMiniSide) return 0;
  if (b->at[p] != 0 || p == b->ko) return 0;
  const int colour = b->toMove, other = 3 - colour;
  b->at[p] = (signed char)colour;
  int taken = 0, lastTaken = 0;
  for (int d = 0; d < 4; ++d) {
    const int q = p + kSteps[d];
    if (b->at[q] == other && !HasLiberty(b, q)) {
      const int n = Remove(b, q);
      taken += n;
      lastTaken = q;
    }
  }
  if (taken == 0 && !HasLiberty(b, p)) {
    b->at[p] = 0;
    return 0;
  }
  /* A single stone that took a single stone and now sits in the other side's stones (and
     the ring) but for that point: retaking there at once would repeat the position. */
  b->ko = 0;
  if (taken == 1) {
    int alone = 1;
    for (int d = 0; d < 4; ++d) {
      const int q = p + kSteps[d];
      if (q != lastTaken && b->at[q] != other && b->at[q] != 3) alone = 0;
    }
    if (alone) b->ko = lastTaken;
  }
  b->captured[colour] += taken;
  b->toMove = other;
  return 1;
}
