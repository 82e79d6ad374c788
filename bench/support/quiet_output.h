#pragma once
// The game writes its log lines to standard output; a benchmark keeps them out of its report.

#include <iostream>
#include <sstream>

namespace bench_support {

/// Standard output goes nowhere while one lives.
class QuietOutput {
 public:
  QuietOutput() : old_(std::cout.rdbuf(quiet_.rdbuf())) {}
  ~QuietOutput() { std::cout.rdbuf(old_); }
  QuietOutput(const QuietOutput&) = delete;
  QuietOutput& operator=(const QuietOutput&) = delete;

 private:
  std::ostringstream quiet_;
  std::streambuf* old_;
};

}  // namespace bench_support
