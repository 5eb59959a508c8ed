// The process's memory, as the system counts it.
#pragma once

namespace weiqi {

// Hands the memory freed so far back to the system. The C library keeps freed blocks in the
// middle of its heap for later use, and start-up frees many: a picture per cell made and
// dropped again as the cells come to share theirs.
void ReturnFreedMemory();

}  // namespace weiqi
