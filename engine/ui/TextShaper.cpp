/*
 * Turns spans of text into quads on the text atlas. LayoutOnce decodes the spans into one UTF-32
 * string, cuts it into paragraphs, gives each character a bidi level and a face, picks the line
 * breaks, then renders and places each line's runs in visual order. Faces, widths and digit tables
 * live in Impl until Reset or destruction, while Work only borrows them for one call. Layout
 * repeats the pass if the atlas emptied itself meanwhile, and LayoutDigits skips the pass for
 * plain numbers by using ten ready pieces. Direction and script are state of a shared font, so
 * they are set right before each measure or render.
 */
#include "engine/ui/TextShaper.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/ui/Utf8.h"

namespace {
// A font file at one size. The first face of a font opens at once; the fallbacks behind it open
// the first time a character is looked up in them, since each open face holds megabytes (a
// CJK collection most) and text in most languages never reaches them.
struct Face {
  TTF_Font* font = nullptr;
  // Stands for path, index and size together in the cache keys, since each size of a file is a
  // Face of its own.
  int id = 0;
  int ascent = 0;
  int lineSkip = 0;
  std::string path;
  int index = 0, size = 0;
  // Set before the attempt, so a file that cannot open is tried once and not again for each
  // character looked up.
  bool tried = false;
  TextShaper::Stats* stats = nullptr;
  std::unordered_set<std::string>* failed = nullptr;  // paths already warned about

  bool Open() {
    if (tried) return font != nullptr;
    tried = true;
    font = TTF_OpenFontIndex(path.c_str(), size, index);
    if (!font) {
      // One path can belong to several faces (other sizes or indexes); only the first failure is
      // logged.
      if (failed->insert(path).second)
        Log::Warning("text: cannot open font " + path + ": " + TTF_GetError());
      return false;
    }
    ++stats->facesOpened;
    ascent = TTF_FontAscent(font);
    lineSkip = TTF_FontLineSkip(font);
    return true;
  }
  // May open the file as a side effect; a face that cannot open provides nothing.
  bool Provides(char32_t c) { return Open() && TTF_GlyphIsProvided32(font, c); }
};

// Newline is left out because paragraphs are cut at it before this is asked. U+3000 is the wide
// space of CJK text.
bool IsWhitespace(char32_t c) {
  return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0;
}

// ASCII digits only; digits of other scripts are shaped together with their run.
bool IsDigit(char32_t c) {
  return c >= '0' && c <= '9';
}

// Marks and joiners belong to the face of the character before them.
bool KeepsFace(char32_t c) {
  // Spaces stay with the current face so that they do not cut a run in two. The others are the
  // zero-width non-joiner and joiner and the emoji variation selector, which act on their
  // neighbours only when shaped in the same run.
  if (IsWhitespace(c) || c == 0x200C || c == 0x200D || c == 0xFE0F) return true;
  hb_unicode_general_category_t cat =
      hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
  return cat == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
         cat == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
         cat == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

// Scripts written without spaces may break between any two characters.
bool BreaksAnywhere(char32_t c) {
  // CJK radicals, kana and ideographs, then compatibility ideographs, full-width forms and the
  // supplementary ideographs. Hangul syllables (U+AC00 and up) lie outside, so Korean breaks at
  // its spaces.
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Closing punctuation stays on the line of what it closes.
bool NoBreakBefore(char32_t c) {
  // Small kana and the long-vowel mark are listed too, since Japanese does not start a line with
  // them. The ASCII marks matter where they follow a CJK character.
  static const std::u32string closers =
      U"、。，．・：；？！）」』】〉》ー々ぁぃぅぇぉっゃゅょァィゥェォッャュョ!),.:;?";
  return closers.find(c) != std::u32string::npos;
}

// The first character with a script of its own decides for the whole range. Digits, punctuation
// and marks are shared between scripts and skipped: "1. Play" gives "Latn", while "12" finds none
// and gives "Zyyy", the ISO code for common.
std::string ScriptOf(const std::u32string& text, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i) {
    hb_script_t s = hb_unicode_script(hb_unicode_funcs_get_default(), text[i]);
    if (s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN) continue;
    // hb_tag_to_string writes four letters and no terminator; the fifth byte stays zero and ends
    // the string.
    char tag[5] = {};
    hb_tag_to_string(hb_script_to_iso15924_tag(s), tag);
    return tag;
  }
  return "Zyyy";
}

// Face 3, left to right, with the Latin text "Play" gives "3LLatn|Play". Width and Render both use
// this key, and the same letters in another direction or script get an entry of their own because
// they may shape differently.
std::string Key(const Face& face, bool rtl, const std::string& script, const std::string& text) {
  return std::to_string(face.id) + (rtl ? "R" : "L") + script + "|" + text;
}

// Direction and script are settings of the shared font, so each run sets them before use.
void Prepare(const Face& face, bool rtl, const std::string& script) {
  TTF_SetFontDirection(face.font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(face.font, script.c_str());
}

struct Run {
  // Half open: to is one past the last character.
  size_t from, to;  // into the paragraph
  // Index into the face list of the font, not a Face id.
  int face;
  // Bidi level: odd runs read right to left, even ones left to right.
  int level;
  int span;
};
}  // namespace

// The sets point at values in faces, and the digit tables at values in sets. An unordered_map
// keeps its elements in place when it grows, so these pointers hold until Close drops all three
// together.
struct TextShaper::Impl {
  // A font's faces at one size found without building the string key, and its ten digits.
  struct DigitTable {
    const Font* font = nullptr;
    std::vector<FontFace> faces;  // what the font held, in case its address is reused
    int size = 0;
    const std::vector<Face*>* set = nullptr;
    // Index into *set for each digit, or -1 when no face has it.
    int face[10] = {};
    const AtlasPiece* piece[10] = {};
    // The atlas counts from 1, so 0 marks a table whose digits have not been rendered yet.
    uint64_t atlasGeneration = 0;
  };
  std::vector<DigitTable> digitTables;

  bool ready = false;
  TextShaper::Stats* stats = nullptr;
  std::unordered_map<std::string, Face> faces;               // file#index#size
  std::unordered_map<std::string, std::vector<Face*>> sets;  // font faces at one size
  std::unordered_map<std::string, int> widths;
  std::unordered_set<std::string> failed;
  // Not set back by Close, so keys made with an old id can never match a face opened later.
  int nextFaceId = 1;

  bool Ready() {
    if (!ready) {
      if (TTF_Init() != 0) {
        Log::Error(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
        return false;
      }
      ready = true;
    }
    return true;
  }

  // The key is built from the content of the font, such as "20|a.ttf#0|b.ttf#0", so two Font
  // objects naming the same files share one list. The returned reference stays good until Close.
  const std::vector<Face*>& FacesOf(const Font& font, int size) {
    std::string key = std::to_string(size);
    for (const FontFace& f : font.faces) key += "|" + f.file + "#" + std::to_string(f.index);
    auto found = sets.find(key);
    if (found != sets.end()) return found->second;
    // Stored even if it ends up empty, so later calls return at the lookup above without trying
    // the files again.
    std::vector<Face*>& list = sets[key];
    if (!Ready()) return list;
    for (const FontFace& f : font.faces) {
      std::string path = Fonts::PathOf(f);
      std::string faceKey = path + "#" + std::to_string(f.index) + "#" + std::to_string(size);
      // Fonts that share a file also share its Face at a given size, so it is opened once.
      auto it = faces.find(faceKey);
      if (it == faces.end()) {
        Face face;
        face.id = nextFaceId++;
        face.path = path;
        face.index = f.index;
        face.size = size;
        face.stats = stats;
        face.failed = &failed;
        it = faces.emplace(faceKey, face).first;
      }
      // Faces before the first that opens are left out, so the list starts with an open face.
      Face& face = it->second;
      // Once the list has a member, Open is no longer called here; the later faces join it closed
      // and open in Provides.
      if (list.empty() && !face.Open()) continue;
      list.push_back(&face);
    }
    return list;
  }

  // Finds the table by address and size first, then by comparing the face files, which allocates
  // nothing on a hit. A new table may move the others, so the reference is only good until the
  // next call.
  DigitTable& DigitsOf(const Font& font, int size) {
    auto same = [&](const DigitTable& t) {
      if (t.font != &font || t.size != size || t.faces.size() != font.faces.size()) return false;
      for (size_t i = 0; i < t.faces.size(); ++i)
        if (t.faces[i].file != font.faces[i].file || t.faces[i].index != font.faces[i].index)
          return false;
      return true;
    };
    for (DigitTable& t : digitTables)
      if (same(t)) return t;
    // A font let go may leave its table behind; the list stays small all the same.
    if (digitTables.size() >= 64) digitTables.erase(digitTables.begin());
    DigitTable& t = digitTables.emplace_back();
    t.font = &font;
    t.faces = font.faces;
    t.size = size;
    t.set = &FacesOf(font, size);
    return t;
  }

  // Face has no destructor that frees its font, so the fonts are closed before the map lets go of
  // them. The set of failed paths is kept, so a warning is not repeated after a Reset.
  void Close() {
    for (auto& [key, face] : faces)
      if (face.font) TTF_CloseFont(face.font);
    digitTables.clear();
    faces.clear();
    sets.clear();
    widths.clear();
  }
};

TextShaper& TextShaper::Shared() {
  static TextShaper shaper;
  return shaper;
}

TextShaper::TextShaper() : impl_(std::make_unique<Impl>()), atlas_(std::make_unique<TextAtlas>()) {
  // Points at the member itself; Reset assigns new values in place, so the pointer stays good.
  impl_->stats = &stats;
}

// Has to be defined here, where Impl is a complete type, for the unique_ptr to delete it.
TextShaper::~TextShaper() {
  impl_->Close();
}

// Clearing the atlas moves its generation on, which marks the layouts and digit pieces made before
// as out of date.
void TextShaper::Reset() {
  impl_->Close();
  atlas_->Clear();
  stats = {};
}

// The result counts within the list from FacesOf, which leaves out leading faces that did not
// open, so it may differ from the position in font.faces. Fallbacks are opened in turn until one
// has c.
int TextShaper::FaceFor(const Font& font, char32_t c, int pixelSize) {
  const std::vector<Face*>& faces = impl_->FacesOf(font, pixelSize);
  for (size_t i = 0; i < faces.size(); ++i)
    if (faces[i]->Provides(c)) return static_cast<int>(i);
  return -1;
}

namespace {
// Everything one Layout call works on.
struct Work {
  TextShaper::Stats& stats;
  std::unordered_map<std::string, int>& widths;
  TextAtlas& atlas;
  const std::vector<Face*>& faces;
  std::u32string text;
  // Runs parallel to text: entry i is the index of the span that character i came from.
  std::vector<int> spanOf;

  int Width(const Face& face, bool rtl, const std::string& script, const std::string& utf8) {
    std::string key = Key(face, rtl, script, utf8);
    auto it = widths.find(key);
    if (it != widths.end()) return it->second;
    // The cache is dropped whole when it has grown too large; entries are plain numbers, so the
    // only cost is measuring again.
    if (widths.size() > 20000) widths.clear();
    Prepare(face, rtl, script);
    int w = 0, h = 0;
    ++stats.shapes;
    // A text that cannot be measured counts as zero wide, and that zero is cached as well.
    if (TTF_SizeUTF8(face.font, utf8.c_str(), &w, &h) != 0) w = 0;
    return widths[key] = w;
  }

  // The atlas itself is the cache here. The result is nullptr when SDL_ttf gives no surface or the
  // piece does not fit, and the pointer holds only until the atlas is emptied, which Add itself
  // may do.
  const AtlasPiece* Render(const Face& face, bool rtl, const std::string& script,
                           const std::string& utf8) {
    std::string key = Key(face, rtl, script, utf8);
    if (const AtlasPiece* found = atlas.Find(key)) return found;
    Prepare(face, rtl, script);
    ++stats.shapes;
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(face.font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    const AtlasPiece* piece = atlas.Add(key, surface->w, surface->h);
    if (piece) {
      for (int y = 0; y < surface->h; ++y) {
        // Rows are found by pitch in bytes, since a surface row may be longer than its visible
        // pixels. Blended surfaces are 32-bit ARGB, so the top byte is the coverage; the white
        // colour is not stored.
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
          atlas.Write(*piece, x, y, static_cast<uint8_t>(row[x] >> 24));
      }
    }
    SDL_FreeSurface(surface);
    return piece;
  }
};

// Visual order of runs (rule L2 of the bidirectional algorithm on whole runs).
void Reorder(std::vector<Run>& runs) {
  // For runs A B C D with levels 0 1 2 1, level 2 reverses C alone and level 1 reverses B C D,
  // giving A D C B. Without an odd level lowestOdd stays 127 and the loop below does not run.
  int highest = 0, lowestOdd = 127;
  for (const Run& r : runs) {
    highest = std::max(highest, r.level);
    if (r.level % 2) lowestOdd = std::min(lowestOdd, r.level);
  }
  for (int level = highest; level >= lowestOdd; --level)
    for (size_t i = 0; i < runs.size();) {
      if (runs[i].level < level) {
        ++i;
        continue;
      }
      size_t j = i;
      while (j < runs.size() && runs[j].level >= level) ++j;
      std::reverse(runs.begin() + static_cast<long>(i), runs.begin() + static_cast<long>(j));
      i = j;
    }
}
}  // namespace

bool TextShaper::IsDigits(std::string_view text) {
  // all_of is true for an empty range, so empty text has to be refused separately.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return IsDigit(c); });
}

// A text of digits offers no place to break, so wrapWidth is not consulted: Layout would make one
// line of it too.
bool TextShaper::LayoutDigits(std::string_view digits, const TextStyle& style, TextLayout& out) {
  if (!style.font || !IsDigits(digits)) return false;
  // Faces exist at whole sizes only: 15.5 rounds to 16, and 0.3 is raised from 0 to 1.
  int size = std::max(1, static_cast<int>(std::lround(style.pixelSize)));
  Impl::DigitTable& table = impl_->DigitsOf(*style.font, size);
  const std::vector<Face*>& faces = *table.set;
  if (faces.empty()) return false;
  // The pieces the general layout renders for a lone digit (digits are drawn one by one there
  // too), made once per atlas generation.
  if (table.atlasGeneration != atlas_->generation()) {
    const uint64_t generation = atlas_->generation();
    Work work{stats, impl_->widths, *atlas_, faces, {}, {}};
    for (int d = 0; d < 10; ++d) {
      char32_t c = U'0' + d;
      table.face[d] = -1;
      for (size_t f = 0; f < faces.size() && table.face[d] < 0; ++f)
        if (faces[f]->Provides(c)) table.face[d] = static_cast<int>(f);
      // Left to right with "Zyyy" is what the general layout uses for a lone digit, so both paths
      // share the same atlas pieces.
      table.piece[d] = table.face[d] < 0 ? nullptr
                                         : work.Render(*faces[table.face[d]], false, "Zyyy",
                                                       std::string(1, static_cast<char>('0' + d)));
    }
    // Rendering may have filled and emptied the atlas: then the table is made again next time.
    if (atlas_->generation() != generation) return false;
    table.atlasGeneration = generation;
  }
  // Checked for the whole text before out is touched, so a false result leaves out as it was.
  for (char c : digits)
    if (!table.piece[c - '0']) return false;

  const Face& primary = *faces[0];
  // Keeps the vector's capacity, so a layout that is used again need not allocate.
  out.quads.clear();
  float x = 0;
  for (char c : digits) {
    const AtlasPiece& piece = *table.piece[c - '0'];
    const Face& face = *faces[table.face[c - '0']];
    GlyphQuad q;
    q.x = x;
    // Puts all faces on the baseline of the first one: with ascents of 20 and 17, the second face
    // starts 3 pixels lower.
    q.y = static_cast<float>(primary.ascent - face.ascent);
    q.width = static_cast<float>(piece.width);
    q.height = static_cast<float>(piece.height);
    q.u0 = piece.u0;
    q.u1 = piece.u1;
    q.v0 = piece.v0;
    q.v1 = piece.v1;
    out.quads.push_back(q);
    x += static_cast<float>(piece.width);
  }
  // A number 40 wide, centred in 100, moves by (100 - 40) * 0.5 = 30. One wider than alignWidth
  // gets 0 and never moves left.
  float shift =
      style.alignWidth > 0 ? std::round((std::max(style.alignWidth, x) - x) * style.alignX) : 0;
  for (GlyphQuad& q : out.quads) q.x += shift;
  out.width = x;
  out.height = primary.lineSkip * style.lineSpacing;
  out.lineCount = 1;
  out.atlasGeneration = atlas_->generation();
  return true;
}

// Goes through the whole Layout, so the text is also rendered into the atlas. Trailing spaces are
// not counted, because emitLine trims them.
float TextShaper::MeasureWidth(std::string_view text, const Font& font, float pixelSize) {
  TextLayout layout;
  Layout({TextSpan{std::string(text), false, {}}}, TextStyle{&font, pixelSize, 0, 0, 0, 1}, layout);
  return layout.width;
}

void TextShaper::Layout(const std::vector<TextSpan>& spans, const TextStyle& style,
                        TextLayout& out) {
  // A full atlas empties itself midway; the pieces placed before that are gone, so start again.
  LayoutOnce(spans, style, out);
  // LayoutOnce records the generation it began with, so a difference here means the atlas was
  // emptied during the pass.
  if (out.atlasGeneration != atlas_->generation()) LayoutOnce(spans, style, out);
  out.atlasGeneration = atlas_->generation();
}

void TextShaper::LayoutOnce(const std::vector<TextSpan>& spans, const TextStyle& style,
                            TextLayout& out) {
  // Reset before the early returns, so a missing font or face yields an empty layout with no
  // lines, not the previous one.
  out.quads.clear();
  out.width = out.height = 0;
  out.lineCount = 0;
  out.atlasGeneration = atlas_->generation();
  if (!style.font) return;
  int size = std::max(1, static_cast<int>(std::lround(style.pixelSize)));
  const std::vector<Face*>& faces = impl_->FacesOf(*style.font, size);
  if (faces.empty()) return;
  Work work{stats, impl_->widths, *atlas_, faces, {}, {}};
  for (size_t s = 0; s < spans.size(); ++s)
    for (size_t i = 0; i < spans[s].text.size();) {
      // Next moves i forward itself, which is why the loop has no step of its own. Dropping "\r"
      // makes "\r\n" count as one break.
      char32_t c = Utf8::Next(spans[s].text, i);
      if (c == '\r') continue;
      work.text += c;
      work.spanOf.push_back(static_cast<int>(s));
    }

  const Face& primary = *faces[0];
  const float lineHeight = primary.lineSkip * style.lineSpacing;
  float lineTop = 0;
  const std::u32string& all = work.text;
  size_t paragraphStart = 0;
  // The <= lets an empty paragraph at the very end through: "a\n" gives the line "a" and an empty
  // second line, and empty text still gives one line.
  while (paragraphStart <= all.size()) {
    size_t paragraphEnd = all.find(U'\n', paragraphStart);
    if (paragraphEnd == std::u32string::npos) paragraphEnd = all.size();
    const size_t n = paragraphEnd - paragraphStart;
    const char32_t* p = all.data() + paragraphStart;

    // Direction levels and faces per character.
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    std::vector<FriBidiLevel> levels(n);
    std::vector<int> faceOf(n, 0);
    if (n > 0) {
      const auto* chars = reinterpret_cast<const FriBidiChar*>(p);
      fribidi_get_bidi_types(chars, static_cast<FriBidiStrIndex>(n), types.data());
      fribidi_get_bracket_types(chars, static_cast<FriBidiStrIndex>(n), types.data(),
                                brackets.data());
      // Neutral at the start, so the first strongly directed letter of the paragraph decides its
      // direction.
      FriBidiParType direction = FRIBIDI_PAR_ON;
      // If the levels cannot be computed, the paragraph is laid out left to right.
      if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(),
                                               static_cast<FriBidiStrIndex>(n), &direction,
                                               levels.data()))
        std::fill(levels.begin(), levels.end(), 0);
    }
    int current = 0;
    for (size_t i = 0; i < n; ++i) {
      // The first character is looked up even if it is a mark, as there is no earlier face to
      // keep.
      if (i > 0 && KeepsFace(p[i])) {
        faceOf[i] = current;
        continue;
      }
      int found = -1;
      for (size_t f = 0; f < faces.size() && found < 0; ++f)
        if (faces[f]->Provides(p[i])) found = static_cast<int>(f);
      // A character that no face has goes to the first face, which draws its own sign for a
      // missing glyph.
      if (found < 0) {
        if (!IsWhitespace(p[i])) ++stats.missingGlyphs;
        found = 0;
      }
      faceOf[i] = current = found;
    }

    // Runs of one level and one face (and, when drawing, one span) inside [from, to).
    auto runsOf = [&](size_t from, size_t to, bool bySpan) {
      std::vector<Run> runs;
      for (size_t i = from; i < to; ++i) {
        int span = bySpan ? work.spanOf[paragraphStart + i] : 0;
        if (!runs.empty() && runs.back().level == levels[i] && runs.back().face == faceOf[i] &&
            runs.back().span == span) {
          runs.back().to = i + 1;
          continue;
        }
        runs.push_back({i, i + 1, faceOf[i], levels[i], span});
      }
      return runs;
    };
    // Characters stay in logical order even for right-to-left runs; the shaper turns them round.
    auto runText = [&](const Run& r) {
      return Utf8::Encode(std::u32string_view(p + r.from, r.to - r.from));
    };
    auto trimEnd = [&](size_t from, size_t to) {
      while (to > from && IsWhitespace(p[to - 1])) --to;
      return to;
    };

    // Digits in left-to-right runs are drawn one by one, so counters that change every frame
    // reuse ten atlas pieces instead of adding one per value.
    auto splitDigits = [&](const Run& r, std::vector<Run>& out) {
      // Numbers inside right-to-left text normally get an even level of their own, so they are
      // still split below.
      if (r.level % 2) {
        out.push_back(r);
        return;
      }
      // start marks the text not yet handed out: "a12b" becomes "a", "1", "2", "b".
      size_t start = r.from;
      for (size_t i = r.from; i < r.to; ++i) {
        if (!IsDigit(p[i])) continue;
        if (i > start) out.push_back({start, i, r.face, r.level, r.span});
        out.push_back({i, i + 1, r.face, r.level, r.span});
        start = i + 1;
      }
      if (start < r.to) out.push_back({start, r.to, r.face, r.level, r.span});
    };
    // A run wider than the atlas is cut after its spaces; the words shape the same alone.
    auto splitRuns = [&](std::vector<Run> runs) {
      std::vector<Run> out;
      // With an atlas of 1024 the limit is 768 pixels, so at size 16 runs of up to 48 characters
      // pass without being measured.
      const float limit = static_cast<float>(atlas_->size()) * 0.75f;
      for (const Run& r : runs) {
        // No glyph is wider than about an em, so short runs need no measuring here.
        bool fits = static_cast<float>(r.to - r.from) * style.pixelSize <= limit;
        std::string script = ScriptOf(all, paragraphStart + r.from, paragraphStart + r.to);
        if (fits || work.Width(*faces[r.face], r.level % 2, script, runText(r)) <= limit) {
          splitDigits(r, out);
          continue;
        }
        // Spaces stay with the word before them: "one  two" is cut into "one  " and "two". A
        // single word over the limit is not cut.
        size_t start = r.from;
        for (size_t i = r.from + 1; i <= r.to; ++i)
          if (i == r.to || (IsWhitespace(p[i - 1]) && !IsWhitespace(p[i]))) {
            splitDigits({start, i, r.face, r.level, r.span}, out);
            start = i;
          }
      }
      return out;
    };

    // Splits digits just as emitLine does; measured as one run, a number could come out with a
    // different width than it is drawn with.
    auto measure = [&](size_t from, size_t to) {
      int w = 0;
      std::vector<Run> parts;
      for (const Run& r : runsOf(from, to, false)) splitDigits(r, parts);
      for (const Run& r : parts)
        w += work.Width(*faces[r.face], r.level % 2,
                        ScriptOf(all, paragraphStart + r.from, paragraphStart + r.to), runText(r));
      return w;
    };

    // An empty range still counts as a line and moves lineTop down, which is how blank lines keep
    // their height.
    auto emitLine = [&](size_t from, size_t to) {
      to = trimEnd(from, to);
      // Cutting comes before Reorder: words cut from one right-to-left run share its level, so the
      // reordering also puts them in the right sequence.
      std::vector<Run> runs = splitRuns(runsOf(from, to, true));
      Reorder(runs);
      float x = 0;
      size_t first = out.quads.size();
      for (const Run& r : runs) {
        const Face& face = *faces[r.face];
        bool rtl = r.level % 2;
        std::string script = ScriptOf(all, paragraphStart + r.from, paragraphStart + r.to);
        std::string utf8 = runText(r);
        bool blank = std::all_of(p + r.from, p + r.to, IsWhitespace);
        // Blank runs only move the pen and take no room in the atlas.
        if (blank) {
          x += work.Width(face, rtl, script, utf8);
          continue;
        }
        const AtlasPiece* piece = work.Render(face, rtl, script, utf8);
        if (!piece) continue;
        GlyphQuad q;
        q.x = x;
        q.y = lineTop + static_cast<float>(primary.ascent - face.ascent);
        q.width = static_cast<float>(piece->width);
        q.height = static_cast<float>(piece->height);
        q.u0 = piece->u0;
        q.u1 = piece->u1;
        q.v0 = piece->v0;
        q.v1 = piece->v1;
        q.span = r.span;
        out.quads.push_back(q);
        x += piece->width;
      }
      float shift = std::round((std::max(style.alignWidth, x) - x) * style.alignX);
      if (style.alignWidth <= 0) shift = 0;
      for (size_t i = first; i < out.quads.size(); ++i) out.quads[i].x += shift;
      // The block is as wide as its widest line, counted without trailing spaces or the alignment
      // shift.
      out.width = std::max(out.width, x);
      lineTop += lineHeight;
      ++out.lineCount;
    };

    if (style.wrapWidth <= 0) {
      emitLine(0, n);
    } else {
      // Break after spaces, and around characters of scripts written without spaces.
      size_t lineStart = 0, segmentStart = 0;
      float lineWidth = 0;
      for (size_t i = 0; i <= n; ++i) {
        bool boundary = i == n;
        // Being past segmentStart also means i is at least 1, so p[i - 1] below exists.
        if (!boundary && i > segmentStart) {
          bool afterSpace = IsWhitespace(p[i - 1]) && !IsWhitespace(p[i]);
          bool cjk = (BreaksAnywhere(p[i]) || BreaksAnywhere(p[i - 1])) && !NoBreakBefore(p[i]);
          boundary = afterSpace || cjk;
        }
        if (!boundary) continue;
        if (i > segmentStart) {
          // Trailing spaces do not count for the fit but do count for what follows. With wrapWidth
          // 100 and 60 used, a word of 38 plus a space of 5 fits at 98; lineWidth is then 103 and
          // the next word wraps.
          float visible = static_cast<float>(measure(segmentStart, trimEnd(segmentStart, i)));
          // A segment wider than wrapWidth stays alone on its line; without the second test an
          // empty line would be emitted before it.
          if (lineWidth + visible > style.wrapWidth && segmentStart > lineStart) {
            emitLine(lineStart, segmentStart);
            lineStart = segmentStart;
            lineWidth = 0;
          }
          lineWidth += static_cast<float>(measure(segmentStart, i));
        }
        segmentStart = i;
      }
      emitLine(lineStart, n);
    }
    // Steps over the newline. After the last paragraph this passes the end of the text and stops
    // the loop.
    paragraphStart = paragraphEnd + 1;
  }
  out.height = lineTop;
}
