// weiqi-tool diagram: a record's book pages as PDF, or one figure or position as SVG or PNG,
// drawn by the same code as the window's printing.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace weiqi::tool {

// `args`: FILE -o OUT.pdf|OUT.svg|OUT.png [--moves N|all] [--at MOVE] [--width PIXELS].
// Returns the exit status as Run does.
int DiagramCommand(const std::vector<std::string>& args, std::ostream& err);

}  // namespace weiqi::tool
