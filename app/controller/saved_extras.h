// The window's own keys and values in a game's autosave (players, setup, clock, the record's
// name): read back strictly, as a file that someone else may have written.
#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "record/autosave.h"

namespace weiqi {

using SavedExtras = std::vector<std::pair<std::string, std::string>>;

// The value of `key`; null when the autosave has none.
const std::string* Extra(const SavedGame& saved, std::string_view key);

// Whole numbers within [lo, hi], separated by one space, as many as `out` has room for; false
// for anything else.
bool Numbers(const std::string& value, long long lo, long long hi, std::vector<long long>& out);

// Texts (a file name, a setup) as one line of the autosave, and back.
std::string Encoded(const QString& text);
QString Decoded(const std::string& value);

}  // namespace weiqi
