/*
 * Copies the preference store into JSON without changing it: the checked keys first, each with its
 * raw text and its checked reading, then the plain integers and the date stamps. An absent key is
 * still listed, as null, so a reader can tell it from a stored 0 or empty text.
 */
#include "game/SavedSnapshot.h"

#include <string>

#include "engine/io/PreferenceStore.h"
#include "state/SaveLoadData.h"
#include "state/SavedKeys.h"

namespace {
const char* AccessName(PreferenceStore::Access access) {
  switch (access) {
    case PreferenceStore::Access::writable:
      return "writable";
    case PreferenceStore::Access::readOnly:
      return "readOnly";
    case PreferenceStore::Access::memoryOnly:
      return "memoryOnly";
  }
  return "";
}

nlohmann::json Integer(const PreferenceStore& store, const std::string& key) {
  // Asked first because GetInt alone could not tell an absent key from a stored number.
  if (!store.HasKey(key)) return nullptr;
  return store.GetInt(key);
}
}  // namespace

// Per checked key: "stored", the text under the key (null when absent), "checks", whether its
// copy checks, and "value", what a checked read gives ("" when the copy does not check).
void WriteSavedSection(nlohmann::json& s) {
  const PreferenceStore& store = PreferenceStore::Shared();
  s["store"] = {{"path", store.path()}, {"access", AccessName(store.access())}};
  // A reference into s, so the entries added below land directly in the section.
  nlohmann::json& keys = s["keys"] = nlohmann::json::object();
  for (const SavedKey& row : SavedKeys()) {
    nlohmann::json& entry = keys[std::string(row.key)];
    entry["stored"] = store.HasKey(row.key) ? nlohmann::json(store.GetString(row.key)) : nullptr;
    entry["checks"] = SaveLoadData::CopyChecks(row.key);
    entry["value"] = SaveLoadData::LoadData(row.key, true);
  }
  nlohmann::json& integers = s["integers"] = nlohmann::json::object();
  for (std::string_view key : kPlainIntegerKeys)
    integers[std::string(key)] = Integer(store, std::string(key));
  for (std::string_view prefix : kDateStampPrefixes)
    for (std::string_view part : kDateStampParts) {
      // Every prefix is joined with every part: two prefixes and three parts would give six keys.
      std::string key = std::string(prefix) + std::string(part);
      integers[key] = Integer(store, key);
    }
}
