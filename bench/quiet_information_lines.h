#pragma once
// For the benchmarks that run the game in their own process: the game's information lines (a haptic tap,
// a page not opened) go to std::clog; while a QuietInformationLines lives they are dropped, so the program
// prints its figures alone. Errors and warnings still reach standard error.
#include <iostream>
#include <streambuf>

namespace pb::bench {

class QuietInformationLines {
 public:
  QuietInformationLines() : _kept(std::clog.rdbuf(&_discard)) {}
  ~QuietInformationLines() { std::clog.rdbuf(_kept); }
  QuietInformationLines(const QuietInformationLines&) = delete;
  QuietInformationLines& operator=(const QuietInformationLines&) = delete;

 private:
  // Swallows what is written to it.
  class DiscardingBuffer final : public std::streambuf {
   protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  };

  DiscardingBuffer _discard;
  std::streambuf* _kept;
};

}  // namespace pb::bench
