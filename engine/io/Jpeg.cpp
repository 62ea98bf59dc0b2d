/*
 * Converts between JPEG bytes and RGBA images through TurboJPEG. Decode applies the byte limit,
 * reads the header, applies the size limit and only then allocates and decodes, so a small file
 * that claims huge dimensions costs no pixel memory. Encode makes the reverse trip for an image
 * whose buffer matches its size. Both report failure through error and leave out untouched unless
 * the codec succeeds.
 */
#include "engine/io/Jpeg.h"

#include <turbojpeg.h>

#include <algorithm>
#include <climits>

namespace {
// Owns a TurboJPEG handle for the length of one call.
struct Handle {
  tjhandle tj;
  explicit Handle(tjhandle h) : tj(h) {}
  ~Handle() {
    if (tj) tjDestroy(tj);
  }
};

std::string Reason(tjhandle tj) {
  return tj ? tjGetErrorStr2(tj) : "cannot start the JPEG codec";
}
}  // namespace

bool Jpeg::HasSignature(std::span<const uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

bool Jpeg::Decode(std::span<const uint8_t> bytes, const PictureLimits& limits, Image& out,
                  std::string& error) {
  if (!PictureCodec::CheckBytes(bytes, limits, error)) return false;
  // TurboJPEG takes the length as unsigned long, which is narrower than size_t on some platforms.
  if (bytes.size() > ULONG_MAX) return error = "JPEG too large", false;
  Handle codec(tjInitDecompress());
  if (!codec.tj) return error = Reason(nullptr), false;
  int width = 0, height = 0, subsampling = 0, colourspace = 0;
  if (tjDecompressHeader3(codec.tj, bytes.data(), static_cast<unsigned long>(bytes.size()), &width,
                          &height, &subsampling, &colourspace) != 0)
    return error = "bad JPEG: " + Reason(codec.tj), false;
  if (!PictureCodec::CheckSize(width, height, limits, error)) return false;
  Image decoded{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
  // A pitch of 0 means tightly packed rows of 4 bytes a pixel. TJFLAG_LIMITSCANS refuses
  // progressive streams with an excessive number of scans, which are slow to decode.
  if (tjDecompress2(codec.tj, bytes.data(), static_cast<unsigned long>(bytes.size()),
                    decoded.rgba.data(), width, 0, height, TJPF_RGBA,
                    TJFLAG_BOTTOMUP | TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) != 0)
    return error = "bad JPEG: " + Reason(codec.tj), false;
  out = std::move(decoded);
  return true;
}

bool Jpeg::Encode(const Image& image, int quality, std::vector<uint8_t>& out, std::string& error) {
  if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
    return error = "no picture to encode", false;
  Handle codec(tjInitCompress());
  if (!codec.tj) return error = Reason(nullptr), false;
  // Null lets TurboJPEG allocate the buffer, and that memory must go back through tjFree on both
  // paths.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  int result =
      tjCompress2(codec.tj, image.rgba.data(), image.width, 0, image.height, TJPF_RGBA, &buffer,
                  &size, TJSAMP_420, std::clamp(quality, 1, 100), TJFLAG_BOTTOMUP);
  if (result != 0) {
    error = "JPEG encode: " + Reason(codec.tj);
    tjFree(buffer);
    return false;
  }
  out.assign(buffer, buffer + size);
  tjFree(buffer);
  return true;
}
