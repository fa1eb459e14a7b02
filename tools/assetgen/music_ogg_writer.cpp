/*
 * Turns float stereo samples into an Ogg Vorbis file held in memory and then on disk. Encoder owns
 * the libvorbis and libogg state. Its constructor sets up a VBR encoder, adds the tags, and writes
 * the three header packets onto pages of their own. Feed splits interleaved frames into the
 * encoder's per-channel buffers and drains any finished packets into pages. Finish marks the end
 * of the stream, flushes the last page and hands over the bytes. WriteOggVorbis runs that sequence
 * once per file: construct, any number of Feed calls, then a single Finish.
 */
#include "music_ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <fstream>
#include <stdexcept>

namespace assetgen::music {
namespace {

constexpr long kRate = 44100;
constexpr int kChannels = 2;
constexpr float kQuality = 0.4f;  // libvorbis quality 4: about 128 kbit/s for stereo
// Frames handed to the encoder per Feed call; for example, 2,500 frames go in as 1,024, 1,024 and
// 452.
constexpr size_t kChunkFrames = 1024;

class Encoder {
 public:
  // The init calls run in dependency order: info_ must be configured by vorbis_encode_init_vbr
  // before vorbis_analysis_init reads it, and the block needs the DSP state.
  Encoder(uint32_t serial, const std::string& title) {
    vorbis_info_init(&info_);
    if (vorbis_encode_init_vbr(&info_, kChannels, kRate, kQuality) != 0)
      throw std::runtime_error("vorbis encoder refused its settings");
    vorbis_comment_init(&comment_);
    vorbis_comment_add_tag(&comment_, "TITLE", title.c_str());
    vorbis_comment_add_tag(&comment_, "ARTIST", "Brivanta");
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    ogg_stream_init(&stream_, static_cast<int>(serial));

    ogg_packet id, comments, codebooks;
    // libvorbis produces exactly these three header packets, and they must enter the stream before
    // any audio packet.
    vorbis_analysis_headerout(&dsp_, &comment_, &id, &comments, &codebooks);
    ogg_stream_packetin(&stream_, &id);
    ogg_stream_packetin(&stream_, &comments);
    ogg_stream_packetin(&stream_, &codebooks);
    // The headers get pages of their own, so the audio starts on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&stream_, &page) != 0) Append(page);
  }

  // Clears the structures in reverse order of their initialisation.
  ~Encoder() {
    ogg_stream_clear(&stream_);
    vorbis_block_clear(&block_);
    vorbis_dsp_clear(&dsp_);
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }

  // Copies are deleted because the library structs hold internal pointers, so a copy would clear
  // the same state twice.
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  // `interleaved` must hold 2 * frames floats; the left samples go to buffer[0] and the right
  // samples to buffer[1].
  void Feed(const float* interleaved, size_t frames) {
    float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(frames));
    for (size_t i = 0; i < frames; ++i) {
      buffer[0][i] = interleaved[2 * i];
      buffer[1][i] = interleaved[2 * i + 1];
    }
    vorbis_analysis_wrote(&dsp_, static_cast<int>(frames));
    Drain();
  }

  // Call this once, after the last Feed; it moves bytes_ out to the caller.
  std::vector<unsigned char> Finish() {
    // Writing zero frames tells libvorbis the input is over, so it emits the remaining packets,
    // the last of them flagged end-of-stream.
    vorbis_analysis_wrote(&dsp_, 0);  // end of stream
    Drain();
    return std::move(bytes_);
  }

 private:
  // Each finished block is analysed and passed through bitrate management, its packets go into the
  // stream, and only full pages are emitted here.
  void Drain() {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
        ogg_stream_packetin(&stream_, &packet);
        while (ogg_stream_pageout(&stream_, &page) != 0) Append(page);
      }
    }
    // A partly filled page stays buffered until the end-of-stream packet has gone in; from then on
    // it is flushed so the final audio reaches bytes_.
    if (ogg_stream_eos(&stream_) == 0) return;
    while (ogg_stream_flush(&stream_, &page) != 0) Append(page);
  }

  // An Ogg page on disk is its header bytes followed directly by its body bytes.
  void Append(const ogg_page& page) {
    bytes_.insert(bytes_.end(), page.header, page.header + page.header_len);
    bytes_.insert(bytes_.end(), page.body, page.body + page.body_len);
  }

  vorbis_info info_;
  vorbis_comment comment_;
  vorbis_dsp_state dsp_;
  vorbis_block block_;
  ogg_stream_state stream_;
  std::vector<unsigned char> bytes_;
};

}  // namespace

void WriteOggVorbis(const std::string& path, const std::vector<float>& interleaved, uint32_t serial,
                    const std::string& title) {
  Encoder encoder(serial, title);
  // An odd trailing float is dropped; 5 floats make 2 frames.
  const size_t frames = interleaved.size() / 2;
  for (size_t done = 0; done < frames; done += kChunkFrames)
    encoder.Feed(interleaved.data() + 2 * done, std::min(kChunkFrames, frames - done));
  const std::vector<unsigned char> bytes = encoder.Finish();
  // The file is opened only after encoding has succeeded, so an encoder exception leaves any
  // existing file untouched. A successful run truncates it.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // A failure to open and a failure to write both show up here as a failed stream.
  if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace assetgen::music
