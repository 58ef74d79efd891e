#pragma once
// Errors inside the platform and the tools as values: a Result holds either
// what a call made or an Error that says, in words, what failed. The system's
// integer codes stay at its own boundaries; this is for code that reports to
// a person.
//
//   rz::Result<Config> load(const path& p) {
//     RZ_TRY_ASSIGN(std::string text, read_file(p));
//     if (text.empty()) return rz::Error{p.string() + ": empty"};
//     return parse(text);
//   }

#include <string>
#include <utility>
#include <variant>

namespace rz {

struct Error {
  std::string message;
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : v_(std::move(value)) {}  // NOLINT: a value converts, as a return
  Result(Error error) : v_(std::move(error)) {}  // NOLINT: so does an error

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(v_); }
  const T& value() const& { return std::get<0>(v_); }
  T&& value() && { return std::get<0>(std::move(v_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  const Error& error() const { return std::get<1>(v_); }
  const std::string& message() const { return error().message; }
  T value_or(T fallback) const& { return ok() ? value() : std::move(fallback); }

 private:
  std::variant<T, Error> v_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)), failed_(true) {}  // NOLINT

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const Error& error() const { return error_; }
  const std::string& message() const { return error_.message; }

 private:
  Error error_;
  bool failed_ = false;
};

using Status = Result<void>;

}  // namespace rz

#define RZ_RESULT_CONCAT_(a, b) a##b
#define RZ_RESULT_CONCAT(a, b) RZ_RESULT_CONCAT_(a, b)

// Returns the error of a failed Result from the enclosing function.
#define RZ_TRY(expr)                                      \
  do {                                                    \
    auto&& rz_try_result_ = (expr);                       \
    if (!rz_try_result_) return rz_try_result_.error();   \
  } while (0)

// Declares decl from a Result's value, or returns its error.
#define RZ_TRY_ASSIGN(decl, expr) RZ_TRY_ASSIGN_(RZ_RESULT_CONCAT(rz_try_result_, __LINE__), decl, expr)
#define RZ_TRY_ASSIGN_(tmp, decl, expr)    \
  auto tmp = (expr);                       \
  if (!tmp) return tmp.error();            \
  decl = std::move(tmp).value()
