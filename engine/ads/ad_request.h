#pragma once
// An advert request: the keywords and extras that every load sends along. Built once per load with
// AdRequestBuilder; a plain value afterwards.

#include <string>
#include <utility>
#include <vector>

namespace engine::ads {

struct AdRequest {
  std::vector<std::string> keywords;
  /// Network extras as key and value, in the order they were added (e.g. "npa" = "1": show only
  /// non-personalised adverts).
  std::vector<std::pair<std::string, std::string>> extras;
};

class AdRequestBuilder {
 public:
  AdRequestBuilder& add_keyword(std::string keyword) {
    request_.keywords.push_back(std::move(keyword));
    return *this;
  }
  /// A later extra with the same key replaces the earlier one's value.
  AdRequestBuilder& add_extra(std::string key, std::string value) {
    for (auto& [k, v] : request_.extras) {
      if (k == key) {
        v = std::move(value);
        return *this;
      }
    }
    request_.extras.emplace_back(std::move(key), std::move(value));
    return *this;
  }
  AdRequest build() const { return request_; }

 private:
  AdRequest request_;
};

}  // namespace engine::ads
