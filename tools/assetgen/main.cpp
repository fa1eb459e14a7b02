// assetgen: draws, synthesises and encodes the game's embedded content.
//
//   assetgen [--images] [--sounds] [--music] [OUTPUT_DIR]
//
// With no flag it writes everything; with flags only the groups named. The
// output directory defaults to assets/. The same program always writes the
// same bytes.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "image_assets.h"
#include "music_assets.h"
#include "sound_assets.h"

int main(int argc, char** argv) {
    bool images = false;
    bool sounds = false;
    bool music = false;
    std::string dir = "assets";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--images") {
            images = true;
        } else if (arg == "--sounds") {
            sounds = true;
        } else if (arg == "--music") {
            music = true;
        } else if (arg == "-h" || arg == "--help") {
            std::printf("usage: %s [--images] [--sounds] [--music] [OUTPUT_DIR]\n", argv[0]);
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "assetgen: unknown option %s\n", arg.c_str());
            return 2;
        } else {
            dir = arg;
        }
    }
    if (!images && !sounds && !music) images = sounds = music = true;

    try {
        std::filesystem::create_directories(dir);
        if (images) WriteImages(dir);
        if (sounds) WriteSounds(dir);
        if (music) WriteMusic(dir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
