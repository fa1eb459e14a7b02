/*
 * Reads a whole Ogg Vorbis file into memory and decodes it with libogg and libvorbis. It reports
 * channels, rate, nominal bitrate, the number of distinct logical streams, the decoded frame count
 * and the peak absolute sample. Only the first serial seen is decoded; other serials are just
 * counted. The library states are cleared before the function returns or throws.
 */
#include "music_ogg_check.h"

#include <vorbis/codec.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <vector>

namespace assetgen::music {

OggFacts DecodeOggFacts(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};

  ogg_sync_state sync;
  ogg_sync_init(&sync);
  // The whole file goes into the sync layer in one buffer, so one pass of pageout finds every
  // page.
  char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
  std::memcpy(buffer, bytes.data(), bytes.size());
  ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));

  vorbis_info info;
  vorbis_comment comment;
  vorbis_info_init(&info);
  vorbis_comment_init(&comment);
  ogg_stream_state stream;
  vorbis_dsp_state dsp;
  vorbis_block block;
  bool stream_open = false, decoding = false;
  int headers = 0;
  std::set<int> serials;
  OggFacts facts;

  ogg_page page;
  ogg_packet packet;
  std::string error;
  // Stops at the first header error or once no complete page is left.
  while (error.empty() && ogg_sync_pageout(&sync, &page) == 1) {
    serials.insert(ogg_page_serialno(&page));
    if (!stream_open) {
      ogg_stream_init(&stream, ogg_page_serialno(&page));
      stream_open = true;
    }
    // Pages from other logical streams are counted above but not decoded.
    if (ogg_page_serialno(&page) != stream.serialno) continue;
    ogg_stream_pagein(&stream, &page);
    while (ogg_stream_packetout(&stream, &packet) == 1) {
      // The first three packets are Vorbis headers. Decoding state is set up only after the third.
      if (headers < 3) {
        if (vorbis_synthesis_headerin(&info, &comment, &packet) != 0) {
          error = "not a vorbis stream";
          break;
        }
        if (++headers == 3) {
          vorbis_synthesis_init(&dsp, &info);
          vorbis_block_init(&dsp, &block);
          decoding = true;
        }
        continue;
      }
      // A packet that fails synthesis is skipped, but already decoded PCM is still drained.
      if (vorbis_synthesis(&block, &packet) == 0) vorbis_synthesis_blockin(&dsp, &block);
      float** pcm;
      int n;
      // Each read frees n frames, so the loop ends when the decoder holds none. The peak is taken
      // over all channels.
      while ((n = vorbis_synthesis_pcmout(&dsp, &pcm)) > 0) {
        for (int c = 0; c < info.channels; ++c)
          for (int i = 0; i < n; ++i) facts.peak = std::max(facts.peak, std::fabs(pcm[c][i]));
        facts.frames += static_cast<size_t>(n);
        vorbis_synthesis_read(&dsp, n);
      }
    }
  }
  facts.channels = info.channels;
  facts.rate = info.rate;
  facts.nominal_bitrate = info.bitrate_nominal;
  facts.logical_streams = static_cast<int>(serials.size());
  // Clears only the states that were initialised.
  if (decoding) {
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
  }
  if (stream_open) ogg_stream_clear(&stream);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  ogg_sync_clear(&sync);
  // Throws if the stream is not Vorbis or if fewer than three header packets arrived.
  if (!error.empty() || headers < 3)
    throw std::runtime_error(path + ": " + (error.empty() ? "incomplete headers" : error));
  return facts;
}

}  // namespace assetgen::music
