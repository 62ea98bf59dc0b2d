#pragma once
// Fields of a form post, sent in the order they were added as
// application/x-www-form-urlencoded UTF-8.

#include <string>
#include <string_view>
#include <vector>

struct WebForm {
  struct Field {
    std::string name;
    std::string value;
  };
  std::vector<Field> fields;

  void AddField(std::string_view name, std::string_view value) {
    fields.push_back({std::string(name), std::string(value)});
  }
  void AddField(std::string_view name, long long value) { AddField(name, std::to_string(value)); }
  // "a=1&b=x+y": letters, digits and "*-._" stay, a space becomes "+", every other byte %XX.
  std::string Encode() const;
  static std::string Escape(std::string_view text);
};
