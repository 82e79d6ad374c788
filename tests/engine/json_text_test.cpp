// The fast JSON reading must give what the document library's own parser gives: the same values of
// the same types, or, for text it rejects, the same error. Edge cases where the two readers differ
// in what they take or how they keep it are the ones that matter.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/json_text.h"

namespace {

using nlohmann::json;

/// Equal values, and every value of the same kind (unsigned, signed and floating numbers apart).
bool same(const json& a, const json& b) {
  if (a.type() != b.type()) return false;
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto it = a.begin(); it != a.end(); ++it) {
      if (!b.contains(it.key()) || !same(it.value(), b.at(it.key()))) return false;
    }
    return true;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!same(a[i], b[i])) return false;
    }
    return true;
  }
  return a == b;
}

TEST(JsonText, ReadsEveryTextAsTheDocumentLibraryDoes) {
  const std::string deep = std::string(2000, '[') + std::string(2000, ']');
  const std::string cases[] = {
      R"({"name": "scene1", "objects": [{"position": [1.5, -2, 0], "active": true, "tag": null}]})",
      R"({"a": 1, "a": 2})",                // a key twice: the last value stays
      R"([0, -0, 3, -3, 2.0, 1e2, -0.0])",  // unsigned, signed and floating numbers
      R"([18446744073709551615, -9223372036854775808])",
      R"([18446744073709551616])",  // past 64 bits: a floating number
      R"(["caf\u00e9", "\ud83c\udf73", "tab\tin"])",
      "\xef\xbb\xbf{\"bom\": 1}",  // a byte order mark first
      "  {\"spaced\" : [ ] }  \n",
      deep,                 // deeper than the fast reader goes
      R"({"big": 1e400})",  // rejected: past a double's range
      R"({"a": [1, 2,]})",  // rejected: a comma too many
      R"({"a": "open)",
      "{\"bad\": \"\xff\"}",  // rejected: not UTF-8
      "",
      R"({"a": 1} trailing)",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 60));
    std::string expected_error;
    json expected;
    try {
      expected = json::parse(text);
    } catch (const json::exception& e) {
      expected_error = e.what();
    }
    try {
      const json got = engine::parse_json(text);
      EXPECT_EQ(expected_error, "") << "accepted what the library rejects";
      EXPECT_TRUE(same(got, expected)) << got.dump() << " against " << expected.dump();
    } catch (const json::exception& e) {
      EXPECT_EQ(std::string(e.what()), expected_error);
    }
  }
}

}  // namespace
