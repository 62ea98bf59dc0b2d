/*
 * Builds the ordered face list for a language and role, and keeps each one for reuse. The faces
 * hold relative file names, and PathOf joins them to the root when asked, so SetRoot also affects
 * fonts that were built earlier.
 */
#include "engine/ui/Font.h"

#include <map>

namespace {
std::string root = "/usr/share/fonts";

// Collection indices of the CJK face: Japanese, Korean, simplified and traditional Chinese.
int CjkIndex(std::string_view code) {
  if (code == "JP") return 0;
  if (code == "KR") return 1;
  if (code == "TW") return 3;
  // Not just CN: every code without a case above, EN included, takes the simplified Chinese face.
  return 2;
}

FontPtr Build(std::string_view code, FontRole role) {
  bool bold = role == FontRole::Heading;
  std::string weight = bold ? "Bold" : "Regular";
  FontFace latin{"truetype/noto/NotoSans-" + weight + ".ttf", 0};
  FontFace arabic{"truetype/noto/NotoSansArabic-" + weight + ".ttf", 0};
  FontFace cjk{"opentype/noto/NotoSansCJK-" + weight + ".ttc", CjkIndex(code)};
  FontFace last{bold ? "truetype/dejavu/DejaVuSans-Bold.ttf" : "truetype/dejavu/DejaVuSans.ttf", 0};
  auto font = std::make_shared<Font>();
  font->name = std::string(code) + (bold ? " heading" : " body");
  // Order decides which face wins when several have a character, so the language's own script goes
  // first and DejaVu catches what is left.
  if (code == "SA")
    font->faces = {arabic, latin, cjk, last};
  else if (code == "JP" || code == "KR" || code == "CN" || code == "TW")
    font->faces = {cjk, latin, arabic, last};
  else
    font->faces = {latin, arabic, cjk, last};
  return font;
}
}  // namespace

void Fonts::SetRoot(std::string folder) {
  root = std::move(folder);
}
const std::string& Fonts::Root() {
  return root;
}

std::string Fonts::PathOf(const FontFace& face) {
  if (!face.file.empty() && face.file[0] == '/') return face.file;
  return root + "/" + face.file;
}

FontPtr Fonts::ForLanguage(std::string_view code, FontRole role) {
  static std::map<std::string, FontPtr> made;
  // The suffix keeps the two roles apart, as in EN/A and EN/B. Repeated calls return the same
  // object, which lets labels compare fonts by address.
  std::string key = std::string(code) + (role == FontRole::Heading ? "/A" : "/B");
  auto it = made.find(key);
  if (it != made.end()) return it->second;
  return made[key] = Build(code, role);
}
