// The texts the core hands to the window and to weiqi-tool. They are written in Chinese, the
// program's own language, and pass through Tr() with a context, so that a translation can
// stand in for them. The core has no Qt: the program installs the translator at start-up;
// without one every text stays as written. The translation tools find every Tr() and TrNoop()
// in the sources (scripts/update-translations.sh).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace weiqi {

// Returns the translation of `source` (UTF-8) in `context`, or an empty string for none.
using Translator = std::string (*)(const char* context, const char* source);

// Installs the translator every later Tr() asks; nullptr goes back to the texts as written.
// Set once at start-up, before any engine thread runs.
void SetTranslator(Translator translator);

// `source` in the chosen language. `context` and `source` are string literals.
std::string Tr(const char* context, const char* source);

// Marks a text kept in a constant; Tr(context, constant) translates it where it is shown.
constexpr const char* TrNoop(const char* /*context*/, const char* source) { return source; }

// `text` with %1 .. %9 replaced by the arguments in one pass, so that an argument holding
// "%2" stays as it is. A translation may put the arguments in another order.
std::string Arg(std::string_view text, std::initializer_list<std::string_view> args);

}  // namespace weiqi
