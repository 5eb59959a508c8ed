// weiqi-tool diagram: a record's book pages as PDF, or one figure or position as SVG or PNG,
// drawn by the same code as the window's printing.
#pragma once

#include <QGuiApplication>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace weiqi::tool {

// `args`: FILE -o OUT.pdf|OUT.svg|OUT.png [--moves N|all] [--at MOVE] [--width PIXELS].
// Returns the exit status as Run does.
// Fonts and painting need a GUI application; the tool never shows a window, so it needs no
// display either. Nothing when an application exists already.
std::unique_ptr<QGuiApplication> Painting();

int DiagramCommand(const std::vector<std::string>& args, std::ostream& err);

}  // namespace weiqi::tool
