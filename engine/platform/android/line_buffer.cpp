/*
 * Collects written text until a newline completes a line, then passes that line to the sink.
 */
#include "engine/platform/android/line_buffer.h"

namespace engine::android {

LineBuffer::~LineBuffer() {
  if (!pending_.empty()) sink_(pending_);
}

LineBuffer::int_type LineBuffer::overflow(int_type c) {
  // End-of-file here means there is no character to store; the answer must differ from it to
  // signal success.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char one = traits_type::to_char_type(c);
  put(std::string_view(&one, 1));
  return c;
}

std::streamsize LineBuffer::xsputn(const char* text, std::streamsize count) {
  if (count > 0) put(std::string_view(text, static_cast<std::size_t>(count)));
  return count;
}

void LineBuffer::put(std::string_view text) {
  for (;;) {
    const std::size_t newline = text.find('\n');
    if (newline == std::string_view::npos) break;
    // Joins earlier pieces: "ab" then "c\nd" sends "abc" and keeps "d".
    pending_.append(text.substr(0, newline));
    sink_(pending_);
    pending_.clear();
    text.remove_prefix(newline + 1);
  }
  pending_.append(text);
}

}  // namespace engine::android
