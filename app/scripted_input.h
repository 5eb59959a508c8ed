// Input for tests of the real program (a kill in the middle of a game, the next start): the
// window is pressed as a user presses it, one step at a time once it has started.
#pragma once

#include <QString>

namespace weiqi {

class Form1;

// `script` holds steps separated by spaces: a point ("Q16") pressed with the left button,
// "CommandN" clicked, "yes" or "no" pressed in the message box that is open, "close" to close
// the window. A step waits for the window to have started and for any message box it needs.
void PlayScriptedInput(Form1& window, const QString& script);

}  // namespace weiqi
