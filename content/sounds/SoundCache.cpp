/*
 * Saves clips to a single binary file and reads them back, checking every length before trusting
 * it. The layout is mark, version, recipe key, clip count, then for each clip its name, frequency,
 * channels, sample count and raw floats, with a checksum of all of it at the end. Write builds the
 * whole image in memory with Put; Read walks it with Reader in the same order, so a change to one
 * needs the same change in the other and a new version number.
 */
#include "content/sounds/SoundCache.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace {
// Written in the machine's own byte order: on a machine of the other order the mark reads wrong
// and the file is refused.
constexpr uint32_t kMark = 0x5A534E44;  // "ZSND"
// Read accepts this number alone, so raising it makes older files be refused and rebuilt.
constexpr uint32_t kVersion = 1;
// Far above the game's few megabytes; a larger file is no cache of ours.
constexpr std::uintmax_t kMostBytes = 256u << 20;
// Holds for the recipe key as well as for clip names. Write does not check it, so both must stay
// within 64 bytes to be readable again.
constexpr size_t kMostNameLength = 64;

// FNV-1a over whole words, then the bytes left: a damaged or cut file fails it.
uint64_t Checksum(const char* data, size_t size) {
  // A block of 20 bytes is taken as two words of 8 and then four single bytes. The copy into word
  // avoids reading from an unaligned address.
  uint64_t h = 0xcbf29ce484222325ull;
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, data + i, 8);
    h = (h ^ word) * 0x100000001b3ull;
  }
  for (; i < size; ++i) h = (h ^ static_cast<unsigned char>(data[i])) * 0x100000001b3ull;
  return h;
}

// Copies the value's raw bytes, so T has to be a plain type without pointers.
template <class T>
void Put(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Reads forward through the file's bytes, refusing anything that would run past their end.
class Reader {
 public:
  Reader(const char* data, size_t size) : data_(data), size_(size) {}
  template <class T>
  bool Get(T& value) {
    return Bytes(&value, sizeof value);
  }
  bool Bytes(void* to, size_t count) {
    // Since at_ never passes size_, the subtraction cannot wrap, whereas at_ + count could. A
    // refused read moves nothing.
    if (count > size_ - at_) return false;
    std::memcpy(to, data_ + at_, count);
    at_ += count;
    return true;
  }
  size_t left() const { return size_ - at_; }

 private:
  const char* data_;
  size_t size_;
  size_t at_ = 0;
};

// Drops the clips read so far, so a caller never sees a partial set.
bool Refuse(std::string& refusal, std::vector<AudioClipPtr>& clips, const char* reason) {
  clips.clear();
  refusal = reason;
  return false;
}
}  // namespace

// Each check guards the steps after it: size before loading, checksum before the fields, each
// length before the resize that uses it.
bool SoundCache::Read(const std::string& path, const std::string& key,
                      std::vector<AudioClipPtr>& clips, std::string& refusal) {
  clips.clear();
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return Refuse(refusal, clips, "no cache file");
  if (size > kMostBytes) return Refuse(refusal, clips, "larger than any sound cache");
  std::string bytes(static_cast<size_t>(size), '\0');
  std::ifstream in(path, std::ios::binary);
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
    return Refuse(refusal, clips, "cannot be read");
  // An empty file reads without error and is turned away here, before the subtraction below could
  // wrap.
  if (bytes.size() < sizeof(uint64_t)) return Refuse(refusal, clips, "cut short");
  const size_t body = bytes.size() - sizeof(uint64_t);
  uint64_t stored;
  std::memcpy(&stored, bytes.data() + body, sizeof stored);

  // The reader is given the body without the trailing checksum, so no field can run into it.
  Reader r(bytes.data(), body);
  uint32_t mark = 0, version = 0, keyLength = 0, count = 0;
  // Tested ahead of the checksum, so a foreign file is reported as such and not as damaged.
  if (!r.Get(mark) || mark != kMark) return Refuse(refusal, clips, "not a sound cache");
  if (stored != Checksum(bytes.data(), body))
    return Refuse(refusal, clips, "damaged or cut short (checksum)");
  if (!r.Get(version) || version != kVersion) return Refuse(refusal, clips, "of another version");
  std::string madeBy;
  if (!r.Get(keyLength) || keyLength > kMostNameLength)
    return Refuse(refusal, clips, "bad recipe key");
  madeBy.resize(keyLength);
  if (!r.Bytes(madeBy.data(), keyLength) || madeBy != key)
    return Refuse(refusal, clips, "made by other recipes");
  if (!r.Get(count)) return Refuse(refusal, clips, "cut short");
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t nameLength = 0, frequency = 0, channels = 0, samples = 0;
    if (!r.Get(nameLength) || nameLength == 0 || nameLength > kMostNameLength)
      return Refuse(refusal, clips, "bad clip name");
    auto clip = std::make_shared<AudioClip>();
    clip->name.resize(nameLength);
    if (!r.Bytes(clip->name.data(), nameLength) || !r.Get(frequency) || !r.Get(channels) ||
        !r.Get(samples))
      return Refuse(refusal, clips, "cut short");
    if (frequency == 0 || frequency > 192000 || channels == 0 || channels > 2 ||
        samples % channels != 0)
      return Refuse(refusal, clips, "bad clip format");
    // Dividing the bytes left avoids an overflow that multiplying the count could cause, and stops
    // a false count from asking for a huge buffer. With 40 bytes left, at most 10 samples pass.
    if (samples > r.left() / sizeof(float)) return Refuse(refusal, clips, "cut short");
    clip->frequency = static_cast<int>(frequency);
    clip->channels = static_cast<int>(channels);
    clip->samples.resize(samples);
    // Cannot fail, as the count was compared with the bytes left just above.
    r.Bytes(clip->samples.data(), samples * sizeof(float));
    clips.push_back(std::move(clip));
  }
  if (r.left() != 0) return Refuse(refusal, clips, "has bytes past its last clip");
  return true;
}

bool SoundCache::Write(const std::string& path, const std::string& key,
                       const std::vector<AudioClipPtr>& clips) {
  std::string out;
  Put(out, kMark);
  Put(out, kVersion);
  Put(out, static_cast<uint32_t>(key.size()));
  out += key;
  Put(out, static_cast<uint32_t>(clips.size()));
  for (const AudioClipPtr& clip : clips) {
    Put(out, static_cast<uint32_t>(clip->name.size()));
    out += clip->name;
    Put(out, static_cast<uint32_t>(clip->frequency));
    Put(out, static_cast<uint32_t>(clip->channels));
    Put(out, static_cast<uint32_t>(clip->samples.size()));
    out.append(reinterpret_cast<const char*>(clip->samples.data()),
               clip->samples.size() * sizeof(float));
  }
  // The checksum is computed before Put appends it, so it covers everything but itself.
  Put(out, Checksum(out.data(), out.size()));

  // Placed in the same folder, so the rename stays within one file system.
  const std::string part = path + ".part";
  {
    // The inner scope closes the stream before the rename; some systems refuse to move an open
    // file.
    std::ofstream file(part, std::ios::binary | std::ios::trunc);
    if (!file.write(out.data(), static_cast<std::streamsize>(out.size())) || !file.flush()) {
      Log::Warning("sound cache: cannot write " + part);
      std::remove(part.c_str());
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(part, path, error);
  if (error) {
    Log::Warning("sound cache: cannot move " + part + " onto " + path + ": " + error.message());
    std::remove(part.c_str());
    return false;
  }
  return true;
}
