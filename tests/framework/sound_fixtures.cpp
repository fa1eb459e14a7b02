/*
 * Builds inputs for the sound tests: RIFF/WAVE files from a WavLayout and raw sample bytes, sine
 * tones, and Ogg Vorbis files through libvorbisenc when its header is present. Without that
 * header, CanEncodeVorbis returns false and the encoder returns no bytes. EmbedForTest keeps each
 * buffer for the life of the process and registers it under an "incbin::" name that LoadSound can
 * open. SilentAudioTest runs the mixer with no device, so Mix pulls stereo frames on demand.
 * Delayed and PlayedAlone account for the bus's lead of kMixBusDelay frames.
 */
#include "sound_fixtures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <numbers>

#include "framework/app.h"
#include "framework/files.h"
#include "framework/testing.h"

#if __has_include(<vorbis/vorbisenc.h>)
#include <vorbis/vorbisenc.h>
#define BRIVANTA_HAVE_VORBISENC 1
#endif

namespace {

// WAV fields are little-endian, so the low byte goes first.
void Put16(Bytes& out, unsigned value) {
  out.push_back(static_cast<unsigned char>(value & 0xFF));
  out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}
void Put32(Bytes& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}
void PutChunk(Bytes& out, const std::string& id, const Bytes& body) {
  out.insert(out.end(), id.begin(), id.end());
  Put32(out, static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  // RIFF pads an odd body to an even length, but the size field keeps the unpadded size; a 5-byte
  // body takes 8 + 5 + 1 = 14 bytes.
  if (body.size() % 2 == 1) out.push_back(0);
}

}  // namespace

Bytes Pcm16(const std::vector<std::int16_t>& samples) {
  Bytes out;
  for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
  return out;
}

Bytes WavFile(const WavLayout& layout, const Bytes& sample_bytes) {
  Bytes format;
  Put16(format, static_cast<unsigned>(layout.format_tag));
  Put16(format, static_cast<unsigned>(layout.channels));
  Put32(format, static_cast<std::uint32_t>(layout.rate));
  // A negative block_align means it is derived; for example, 2 channels of 16 bits gives 4. The
  // tests set it explicitly to make the file disagree with itself.
  const int align =
      layout.block_align >= 0 ? layout.block_align : layout.channels * layout.bits / 8;
  // The byte rate is rate times block size; for example, 44100 * 4 = 176400.
  Put32(format, static_cast<std::uint32_t>(layout.rate) * static_cast<std::uint32_t>(align));
  Put16(format, static_cast<unsigned>(align));
  Put16(format, static_cast<unsigned>(layout.bits));

  Bytes chunks;
  // The extra chunks always follow "fmt ". In the default order, "fmt " sits at offset 12 with its
  // size at 16, and "data" sits at 36 with its size at 40.
  if (layout.data_first) PutChunk(chunks, "data", sample_bytes);
  PutChunk(chunks, "fmt ", format);
  for (const WavChunk& chunk : layout.before) PutChunk(chunks, chunk.id, chunk.body);
  if (!layout.data_first) PutChunk(chunks, "data", sample_bytes);

  Bytes file = {'R', 'I', 'F', 'F'};
  // The RIFF size counts "WAVE" and the chunks, but not the first eight bytes.
  Put32(file, static_cast<std::uint32_t>(4 + chunks.size()));
  file.insert(file.end(), {'W', 'A', 'V', 'E'});
  file.insert(file.end(), chunks.begin(), chunks.end());
  return file;
}

std::vector<std::int16_t> SineTone(long frames, int channels, int rate, double hz,
                                   double amplitude) {
  std::vector<std::int16_t> out;
  out.reserve(static_cast<std::size_t>(frames * channels));
  for (long i = 0; i < frames; ++i) {
    // Every channel of a frame gets the same rounded value.
    const double v = amplitude * std::sin(2 * std::numbers::pi * hz * i / rate);
    for (int c = 0; c < channels; ++c) out.push_back(static_cast<std::int16_t>(std::lround(v)));
  }
  return out;
}

#ifdef BRIVANTA_HAVE_VORBISENC

bool CanEncodeVorbis() {
  return true;
}

namespace {
void Append(Bytes& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}
}  // namespace

Bytes OggVorbisFile(const std::vector<std::int16_t>& samples, int channels, int rate) {
  vorbis_info info;
  vorbis_info_init(&info);
  // Without an encoder setup no file can be made, so the test run stops.
  if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0) std::abort();
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);

  Bytes out;
  ogg_packet header, comments, codebooks;
  // The three header packets are flushed onto their own pages, so the audio starts on a fresh
  // page.
  vorbis_analysis_headerout(&dsp, &comment, &header, &comments, &codebooks);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &comments);
  ogg_stream_packetin(&stream, &codebooks);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

  // Drains every block the analysis has ready into packets. pageout only gives full pages, so some
  // audio waits in the stream.
  auto encode_ready_blocks = [&] {
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) Append(out, page);
      }
    }
  };
  const long frames = static_cast<long>(samples.size()) / channels;
  constexpr long kStep = 1024;
  for (long at = 0; at < frames; at += kStep) {
    const long count = std::min(kStep, frames - at);
    // The buffer is planar float, one array per channel; dividing by 32768 maps -32768 to -1.0.
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
    for (long i = 0; i < count; ++i) {
      for (int c = 0; c < channels; ++c) {
        buffer[c][i] = samples[static_cast<std::size_t>((at + i) * channels + c)] / 32768.0f;
      }
    }
    vorbis_analysis_wrote(&dsp, static_cast<int>(count));
    encode_ready_blocks();
  }
  // Writing zero frames marks the end of the stream. The final flush then writes the last, partial
  // page.
  vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
  encode_ready_blocks();
  while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

#else

bool CanEncodeVorbis() {
  return false;
}
Bytes OggVorbisFile(const std::vector<std::int16_t>&, int, int) {
  return {};
}

#endif

std::string EmbedForTest(Bytes bytes) {
  // A deque never moves its earlier elements as new ones are added, so every registered pointer
  // stays valid. Names count up from "sound-test-1", so each one is unique.
  static std::deque<Bytes> kept;
  kept.push_back(std::move(bytes));
  const std::string name = "sound-test-" + std::to_string(kept.size());
  RegisterEmbeddedFile(name, kept.back().data(), kept.back().size());
  return "incbin::" + name;
}

void SilentAudioTest::SetUp() {
  UseHeadless(HeadlessOptions{.draw = false, .audio_device = false});
  InitAudio();
}

void SilentAudioTest::TearDown() {
  ShutdownAudio();
}

std::vector<std::int16_t> SilentAudioTest::Mix(int frames) {
  // Two interleaved samples per frame, left then right.
  std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
  MixAudioForTest(out.data(), frames);
  return out;
}

std::vector<std::int16_t> SilentAudioTest::PlayedAlone(const SoundRef& sound, int frames) {
  const ChannelRef channel = Play(sound);
  // Mixing the delay plus the sound's frames and then dropping the first 2 * kMixBusDelay samples
  // leaves only the sound. Stopping the channel keeps it out of later mixes.
  std::vector<std::int16_t> out = Mix(kMixBusDelay + frames);
  out.erase(out.begin(), out.begin() + 2 * kMixBusDelay);
  Stop(channel);
  return out;
}

std::vector<std::int16_t> Delayed(const std::vector<std::int16_t>& stereo) {
  // Puts kMixBusDelay frames of silence, both sides, ahead of the expected output.
  std::vector<std::int16_t> out(2 * kMixBusDelay, 0);
  out.insert(out.end(), stereo.begin(), stereo.end());
  return out;
}
