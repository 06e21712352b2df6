#pragma once
// What the web toolchain's C++ library (libc++ 13) lacks of the C++20 the game uses: a few range
// algorithms (without projections, which the game does not use), std::bit_cast, and std::from_chars for
// float. The web build includes this header first in every file (cmake/emscripten.cmake); with a library
// that has them, it is empty.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

namespace std {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

// A decimal float as from_chars reads it: no leading space or '+', no hexadecimal; "inf" and "nan" too.
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
  const char* digits = first != last && *first == '-' ? first + 1 : first;
  const bool startsWell = digits != last && (std::strchr("0123456789.iInN", *digits) != nullptr);
  if (!startsWell) return {first, errc::invalid_argument};
  // "0x1p3" is a 0 followed by other text, as for from_chars.
  const bool hexadecimal = last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
  const std::string text(first, hexadecimal ? digits + 1 : last);
  char* end = nullptr;
  errno = 0;
  const float parsed = std::strtof(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, errc::result_out_of_range};
  value = parsed;
  return {stop, errc()};
}

}  // namespace std

namespace std::ranges {
namespace pb_detail {

struct AllOf {
  template <class Range, class Predicate>
  constexpr bool operator()(Range&& range, Predicate predicate) const {
    return std::all_of(std::begin(range), std::end(range), std::ref(predicate));
  }
};
struct AnyOf {
  template <class Range, class Predicate>
  constexpr bool operator()(Range&& range, Predicate predicate) const {
    return std::any_of(std::begin(range), std::end(range), std::ref(predicate));
  }
};
struct NoneOf {
  template <class Range, class Predicate>
  constexpr bool operator()(Range&& range, Predicate predicate) const {
    return std::none_of(std::begin(range), std::end(range), std::ref(predicate));
  }
};
// Like the standard's, these two are meant for ranges that outlive the call: the iterator points into it.
struct Find {
  template <class Range, class Value>
  constexpr auto operator()(Range& range, const Value& value) const {
    return std::find(std::begin(range), std::end(range), value);
  }
  // With a projection: the first element whose projected value equals `value`.
  template <class Range, class Value, class Projection>
  constexpr auto operator()(Range& range, const Value& value, Projection projection) const {
    return std::find_if(std::begin(range), std::end(range),
                        [&](const auto& element) { return std::invoke(projection, element) == value; });
  }
};
struct FindIf {
  template <class Range, class Predicate>
  constexpr auto operator()(Range& range, Predicate predicate) const {
    return std::find_if(std::begin(range), std::end(range), std::ref(predicate));
  }
};
struct Equal {
  template <class First, class Second, class Predicate = std::equal_to<>>
  constexpr bool operator()(First&& first, Second&& second, Predicate predicate = {}) const {
    return std::equal(std::begin(first), std::end(first), std::begin(second), std::end(second),
                      std::ref(predicate));
  }
};

}  // namespace pb_detail

inline constexpr pb_detail::AllOf all_of{};
inline constexpr pb_detail::AnyOf any_of{};
inline constexpr pb_detail::NoneOf none_of{};
inline constexpr pb_detail::Find find{};
inline constexpr pb_detail::FindIf find_if{};
inline constexpr pb_detail::Equal equal{};

}  // namespace std::ranges

#endif
