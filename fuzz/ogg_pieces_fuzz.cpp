// Ogg Vorbis decoded straight through and in stretches side by side must agree: the same
// refusal, or the same samples at the same channel count and rate.

#include <cstdint>
#include <cstdlib>

#include "framework/sound/decoders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DecodedSound straight, stretched;
  const bool one = DecodeOggVorbisInPieces(data, size, 1, straight);
  const int pieces = 2 + static_cast<int>(size % 4);
  const bool several = DecodeOggVorbisInPieces(data, size, pieces, stretched);
  if (one != several) std::abort();
  if (!one) return 0;
  if (straight.channels != stretched.channels || straight.rate != stretched.rate) std::abort();
  if (straight.samples != stretched.samples) std::abort();
  return 0;
}
