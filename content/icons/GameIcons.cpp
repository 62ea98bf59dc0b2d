#include "content/icons/GameIcons.h"

#include <map>
#include <memory>
#include <span>
#include <sstream>

#include "engine/core/EmbeddedFile.h"
#include "engine/core/Log.h"
#include "engine/io/Png.h"

std::span<const EmbeddedFile> IconFiles();

namespace {
const EmbeddedFile* FindFile(std::string_view name) {
  for (const EmbeddedFile& file : IconFiles())
    if (name == file.name) return &file;
  return nullptr;
}

// Only the size is read here; the pixels are decoded when the icon is first drawn, since a run
// shows a few of the table's pictures (17 of 68 in the first half minute).
SpritePtr Decode(const std::string& picture) {
  const EmbeddedFile* file = FindFile(picture + ".png");
  if (!file) return nullptr;
  int width = 0, height = 0;
  std::string error;
  if (!Png::ReadSize(file->data(), PictureLimits{}, width, height, error)) {
    Log::Error("Icon " + picture + " does not decode: " + error);
    return nullptr;
  }
  auto decode = [file, picture] {
    Image image;
    std::string error;
    if (!Png::Decode(file->data(), PictureLimits{}, image, error))
      Log::Error("Icon " + picture + " does not decode: " + error);
    return image;
  };
  return Sprite::Whole(std::make_shared<Texture>(width, height, decode, picture), picture);
}

std::vector<GameIcon> ReadSlots() {
  std::vector<GameIcon> slots;
  const EmbeddedFile* table = FindFile("IconSlots.txt");
  if (!table) return slots;
  std::istringstream lines{std::string(table->text())};
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    GameIcon icon;
    std::istringstream fields(line);
    fields >> icon.slot >> icon.picture >> icon.value;
    icon.sprite = GameIcons::Get(icon.picture);
    slots.push_back(std::move(icon));
  }
  return slots;
}
}  // namespace

const std::vector<GameIcon>& GameIcons::Slots() {
  static const std::vector<GameIcon> slots = ReadSlots();
  return slots;
}

SpritePtr GameIcons::Get(std::string_view picture) {
  // One texture per picture, shared by every slot that shows it.
  static std::map<std::string, SpritePtr, std::less<>> decoded;
  if (auto found = decoded.find(picture); found != decoded.end()) return found->second;
  SpritePtr sprite = Decode(std::string(picture));
  if (!sprite) {
    Log::Error("No icon named " + std::string(picture));
    return nullptr;
  }
  decoded.emplace(std::string(picture), sprite);
  return sprite;
}
