// The fast JSON reading must give what the document library's own parser gives: the same values of
// the same types, or, for text it rejects, the same error. Edge cases where the two readers differ
// in what they take or how they keep it are the ones that matter.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/json_doc.h"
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

TEST(JsonText, TheSceneDocumentHoldsWhatTheLibrarysValueHolds) {
  const auto nested = [](int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']');
  };
  const std::string cases[] = {
      R"({"name": "scene1", "objects": [{"position": [1.5, -2, 0], "active": true, "tag": null}]})",
      R"({"a": 1, "b": {"a": 2, "a": [3]}, "a": "last"})",
      R"([0, -0, 3, -3, 2.0, 1e2, -0.0, 18446744073709551615, -9223372036854775808])",
      R"({"n": -0})",  // the integer "-0" goes the library's way
      R"([18446744073709551616, 1e-400])",
      R"({"": "", "caf\u00e9": "\ud83c\udf73", "nul\u0000in": "a\u0000b"})",
      "\xef\xbb\xbf{\"bom\": 1}",
      R"([])",
      R"({})",
      R"(null)",
      R"("alone")",
      R"(7)",
      nested(64),
      nested(65),                // refused: deeper than the document may go
      "[" + nested(64) + ", 1",  // refused: too deep comes before the missing bracket
      nested(3000),
      R"({"big": 1e400})",
      R"({"a": [1, 2,]})",
      "{\"bad\": \"\xff\"}",
      "",
      R"({"a": 1} trailing)",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 60));
    json expected;
    const auto expected_error = engine::parse_json_text(text, expected);
    engine::JsonDoc doc;
    const auto error = engine::parse_json_doc(text, doc);
    ASSERT_EQ(bool(error), bool(expected_error)) << (error ? error->message : "");
    if (error) {
      EXPECT_EQ(error->byte, expected_error->byte);
      EXPECT_EQ(error->message, expected_error->message);
      continue;
    }
    EXPECT_TRUE(same(doc.root().to_json(), expected))
        << doc.root().to_json().dump() << " against " << expected.dump();
  }
}

TEST(JsonText, ASceneDocumentsMembersAreFoundByKeyTheLastOfAKeyGivenTwice) {
  engine::JsonDoc doc;
  ASSERT_FALSE(engine::parse_json_doc(
      R"({"k": 1, "long_key_name_1": 2, "long_key_name_2": 3, "k": null, "m": [1, "x"]})", doc));
  const engine::JsonValue root = doc.root();
  EXPECT_EQ(root.member_count(), 5u);
  EXPECT_EQ(root.size(), 4u);  // keys, each once
  EXPECT_TRUE(root["k"].exists());
  EXPECT_TRUE(root["k"].is_null());
  EXPECT_TRUE(root.contains("k"));
  EXPECT_FALSE(root["kk"].exists());
  EXPECT_FALSE(root.contains(""));
  EXPECT_EQ(root["long_key_name_1"].number<int>(), 2);
  EXPECT_EQ(root["long_key_name_2"].number<int>(), 3);
  EXPECT_FALSE(root["long_key_name_"].exists());
  EXPECT_FALSE(root["long_key_name_3"].exists());
  EXPECT_EQ(root["m"][1].string(), "x");
  EXPECT_FALSE(root["m"][2].exists());
  EXPECT_FALSE(root["m"]["k"].exists());  // an array has no members
}

}  // namespace
