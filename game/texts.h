// The texts the core hands to the window and to weiqi-tool. They are written in Chinese, the
// program's own language, and pass through Tr() with a context, so that a translation can
// stand in for them. The core has no Qt: the program installs the translator at start-up;
// without one every text stays as written. The translation tools find every Tr() and TrNoop()
// in the sources (scripts/update-translations.sh).
#pragma once

#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace weiqi {

// Returns the translation of `source` (UTF-8) in `context`, or an empty string for none.
using Translator = std::string (*)(const char* context, const char* source);

// Installs the translator every later Tr() asks; nullptr goes back to the texts as written.
// Set once at start-up, before any engine thread runs.
void SetTranslator(Translator translator);

// `source` in the chosen language. `context` and `source` are string literals.
std::string Tr(const char* context, const char* source);

// Returns the form of `source` (UTF-8, with %n) for the count `n` in `context`, %n left in
// it, or an empty string for none.
using PluralTranslator = std::string (*)(const char* context, const char* source,
                                         const char* disambiguation, int n);

// Installs the translator every later TrN() asks, as SetTranslator does for Tr().
void SetPluralTranslator(PluralTranslator translator);

// `source` (with %n for a count) in the form the chosen language gives `n` ("1 move",
// "2 moves"), %n replaced by n. `disambiguation` tells texts of one source apart for the
// translation tools, as in Qt's translate(); nullptr for none. Other %1 .. %9 stay for Arg.
std::string TrN(const char* context, const char* source, const char* disambiguation, int n);
// The same for a count of any integer type, beyond an int's range shown as its largest.
template <class Count>
requires(std::is_integral_v<Count> && !std::is_same_v<Count, int>) std::string
    TrN(const char* context, const char* source, const char* disambiguation, Count n) {
  constexpr auto kMost = std::numeric_limits<int>::max();
  const bool big = std::cmp_greater(n, kMost), small = std::cmp_less(n, -kMost);
  return TrN(context, source, disambiguation, big ? kMost : small ? -kMost : static_cast<int>(n));
}

// Marks a text kept in a constant; Tr(context, constant) translates it where it is shown.
constexpr const char* TrNoop(const char* /*context*/, const char* source) { return source; }

// `text` with %1 .. %9 replaced by the arguments in one pass, so that an argument holding
// "%2" stays as it is. A translation may put the arguments in another order.
std::string Arg(std::string_view text, std::initializer_list<std::string_view> args);

}  // namespace weiqi
