#pragma once
// A stream buffer that hands on what is written to it one whole line at a time, without its
// newline: how standard error reaches a system log that takes lines. A line goes out at its
// newline, never before, even when the stream flushes after every piece (standard error does); a
// last line without a newline goes out when the buffer goes.

#include <functional>
#include <streambuf>
#include <string>
#include <string_view>

namespace engine::android {

class LineBuffer : public std::streambuf {
 public:
  using Sink = std::function<void(std::string_view line)>;
  explicit LineBuffer(Sink sink) : sink_(std::move(sink)) {}
  ~LineBuffer() override;
  LineBuffer(const LineBuffer&) = delete;
  LineBuffer& operator=(const LineBuffer&) = delete;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;

 private:
  void put(std::string_view text);

  Sink sink_;
  std::string pending_;
};

}  // namespace engine::android
