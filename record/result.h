// A value or the reason there is none: what the record readers return.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace weiqi {

// Why a record file was refused. `message` is for the user, in the chosen language; `line` is
// the 1-based line of the file it concerns, 0 for the file as a whole (its size).
struct RecordError {
  int line = 0;
  std::string message;
  bool operator==(const RecordError&) const = default;
};

// Holds either a T or an E; reads like std::expected. Dereferencing requires a value and
// error() requires an error.
template <class T, class E = RecordError>
class Result {
 public:
  Result(T value) : v_(std::move(value)) {}
  Result(E error) : v_(std::move(error)) {}

  bool has_value() const { return v_.index() == 0; }
  explicit operator bool() const { return has_value(); }

  T& operator*() & { return std::get<0>(v_); }
  const T& operator*() const& { return std::get<0>(v_); }
  T&& operator*() && { return std::get<0>(std::move(v_)); }
  T* operator->() { return &std::get<0>(v_); }
  const T* operator->() const { return &std::get<0>(v_); }
  const E& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, E> v_;
};

}  // namespace weiqi
