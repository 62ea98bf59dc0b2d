/*
 * Writes a text value to the preference store with an enciphered twin, and on reading accepts the
 * value only when the twin deciphers back to it. Saving runs through StoredForm, MaHoaVigenere,
 * two store writes and one flush; reading takes both texts to Checked, which deciphers, compares
 * and only then unescapes. Both directions use khoaBiMat, so a value has to be read under the key
 * it was saved with.
 */
#include "state/SaveLoadData.h"

#include <optional>

#include "engine/io/PreferenceStore.h"

namespace {
constexpr int N = static_cast<int>(SaveLoadData::banKyTu.size());
// Inside an escaped value, this character starts a byte written as two hexadecimal digits.
constexpr char kByteMark = '/';
constexpr std::string_view kHex = "0123456789ABCDEF";

int TableIndex(char c) {
  size_t at = SaveLoadData::banKyTu.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// True for empty text too, so an empty value is stored as it is, without the mark.
bool TableOnly(std::string_view text) {
  for (char c : text)
    if (TableIndex(c) < 0) return false;
  return true;
}

// The mark itself is escaped although the table has it, otherwise Unescape would take a literal
// "/" for the start of a byte. "a b" becomes "a/20b", and "/" becomes "/2F".
std::string Escape(std::string_view data) {
  std::string out;
  for (char c : data) {
    if (c != kByteMark && TableIndex(c) >= 0) {
      out += c;
      continue;
    }
    auto byte = static_cast<unsigned char>(c);
    out += kByteMark;
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
  }
  return out;
}

std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != kByteMark) {
      out += text[i];
      continue;
    }
    // Both digits must still be there: "/2" at the end of the text is refused, not read past the
    // end.
    if (i + 2 >= text.size()) return std::nullopt;
    size_t high = kHex.find(text[i + 1]), low = kHex.find(text[i + 2]);
    if (high == std::string_view::npos || low == std::string_view::npos) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

PreferenceStore& Store() {
  return PreferenceStore::Shared();
}

std::string CopyKey(std::string_view varName) {
  return std::string(varName) + "mh";
}

// The checked value of a plain text and its copy as stored, or nothing when they disagree.
std::optional<std::string> Checked(const std::string& plain, const std::string& copy) {
  if (plain.empty() || copy.empty()) return std::nullopt;
  bool escaped = plain.front() == SaveLoadData::kEscapedMark;
  if (escaped != (copy.front() == SaveLoadData::kEscapedMark)) return std::nullopt;
  std::string_view body = plain, copyBody = copy;
  if (escaped) {
    body.remove_prefix(1);
    copyBody.remove_prefix(1);
  }
  // Deciphering yields table characters only, so a body holding any other character can never
  // match. Comparing before unescaping means Unescape sees only text that its copy confirms.
  if (SaveLoadData::GiaiMaVigenere(copyBody, SaveLoadData::khoaBiMat) != body) return std::nullopt;
  if (!escaped) return plain;
  return Unescape(body);
}
}  // namespace

// Key characters outside the table are skipped and later ones move up: key "b?" over four
// characters gives 11, 11, 0, 0. The zeros depend on the length, so enciphering and deciphering
// must be given texts of equal length.
std::vector<int> SaveLoadData::ViTriPhanTuKhoa(std::string_view chuoi, std::string_view khoa) {
  const size_t length = chuoi.size(), keyLength = khoa.size();
  std::vector<int> shifts(length, 0);
  if (keyLength == 0) return shifts;
  // The key repeated (or cut) to the text's length.
  std::string extended;
  for (size_t i = 0; i < length / keyLength; ++i) extended += khoa;
  extended += khoa.substr(0, length % keyLength);
  // Key characters outside the table leave no entry, so the trailing places stay 0.
  size_t next = 0;
  for (char c : extended)
    if (int index = TableIndex(c); index >= 0) shifts[next++] = index;
  return shifts;
}

// Adds the shift modulo the 67 table characters: under key "b1", "5;" gives indexes 5+11=16 and
// (66+1)%67=0, so "g0". Characters outside the table are dropped, which is why SaveData passes
// only the StoredForm body.
std::string SaveLoadData::MaHoaVigenere(std::string_view banro, std::string_view khoa) {
  std::vector<int> shifts = ViTriPhanTuKhoa(banro, khoa);
  std::string out;
  for (size_t i = 0; i < banro.size(); ++i)
    if (int j = TableIndex(banro[i]); j >= 0) out += banKyTu[(shifts[i] + j) % N];
  return out;
}

std::string SaveLoadData::GiaiMaVigenere(std::string_view banma, std::string_view khoa) {
  std::vector<int> shifts = ViTriPhanTuKhoa(banma, khoa);
  std::string out;
  for (size_t i = 0; i < banma.size(); ++i) {
    int j = TableIndex(banma[i]);
    if (j < 0) continue;
    // Index and shift both lie in 0 … 66, so one addition of N is enough to wrap: "0" under shift
    // 1 gives -1, then 66, which is ";".
    int m = j - shifts[i];
    out += banKyTu[m < 0 ? m + N : m];
  }
  return out;
}

std::string SaveLoadData::StoredForm(std::string_view data) {
  // A "~" in the data is outside the table and forces escaping, so a stored text that begins with
  // the mark is always an escaped one.
  if (TableOnly(data)) return std::string(data);
  return kEscapedMark + Escape(data);
}

bool SaveLoadData::SaveData(std::string_view varName, std::string_view data, bool MaHoa) {
  PreferenceStore& store = Store();
  if (!MaHoa) {
    store.SetString(varName, data);
    return store.Flush();
  }
  std::string plain = StoredForm(data);
  bool escaped = !plain.empty() && plain.front() == kEscapedMark;
  // The mark stays out of the cipher, which would drop it, and is put in front of the copy again
  // for Checked to compare.
  std::string_view body = escaped ? std::string_view(plain).substr(1) : std::string_view(plain);
  std::string copy = (escaped ? std::string(1, kEscapedMark) : "") + MaHoaVigenere(body, khoaBiMat);
  store.SetString(varName, plain);
  store.SetString(CopyKey(varName), copy);
  return store.Flush();
}

std::string SaveLoadData::LoadData(std::string_view varName, bool MaHoa) {
  std::string plain = Store().GetString(varName, "");
  if (!MaHoa) return plain;
  return Checked(plain, Store().GetString(CopyKey(varName), "")).value_or("");
}

bool SaveLoadData::CopyChecks(std::string_view varName) {
  return Checked(Store().GetString(varName, ""), Store().GetString(CopyKey(varName), ""))
      .has_value();
}

void SaveLoadData::DeleteVar(std::string_view varName) {
  Store().DeleteKey(varName);
  Store().DeleteKey(CopyKey(varName));
  Store().Flush();
}

void SaveLoadData::DeleteAllVar() {
  Store().DeleteAll();
  Store().Flush();
}

std::string SaveLoadData::KeyOfDevice(std::string_view identifier) {
  std::string key(identifier.substr(0, 5));
  // An identifier of two characters takes the first three of kDefaultKey; an empty one takes the
  // first five.
  if (key.size() < 5) key += kDefaultKey.substr(0, 5 - key.size());
  return key;
}
