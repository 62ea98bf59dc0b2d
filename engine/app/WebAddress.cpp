/*
 * Checks the scheme, in upper or lower case, and then the bytes of the whole address.
 */
#include "engine/app/WebAddress.h"

#include <algorithm>
#include <cctype>
#include <string>

bool IsWebAddress(std::string_view url) {
  size_t colon = url.find(':');
  if (colon == std::string_view::npos || url.substr(colon, 3) != "://") return false;
  std::string scheme(url.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  if (scheme != "http" && scheme != "https") return false;
  // Unsigned, because UTF-8 bytes above 0x7F would be negative as signed chars and count as
  // blanks.
  return std::none_of(url.begin(), url.end(),
                      [](unsigned char c) { return c <= ' ' || c == 0x7F; });
}
