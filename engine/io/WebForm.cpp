/*
 * Turns form fields into a post body, escaping names and values separately so that the '&' and '='
 * between them stay unambiguous.
 */
#include "engine/io/WebForm.h"

std::string WebForm::Escape(std::string_view text) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // Unsigned, so that bytes from 128 up give valid hex indexes: 0xE9 splits into 14 and 9 and
  // becomes %E9.
  for (unsigned char c : text) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '*' || c == '-' || c == '.' || c == '_';
    if (plain) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string WebForm::Encode() const {
  std::string body;
  for (const Field& field : fields) {
    if (!body.empty()) body += '&';
    body += Escape(field.name);
    body += '=';
    body += Escape(field.value);
  }
  return body;
}
