/*
 * Writes every generated sprite as a PNG into a folder. A list pairs each file name with its
 * drawing function, and the fifteen enemy ships are appended by kind. The images are then drawn
 * and written one by one in list order, and an exception stops the run at the first write that
 * fails.
 */
#include "image_assets.h"

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "image_effects.h"
#include "image_png_writer.h"
#include "image_ships.h"
#include "image_stars.h"

using namespace assetgen;

void WriteImages(const std::string& dir) {
    std::vector<std::pair<std::string, std::function<Image8()>>> images = {
        {"stars.png", DrawStars},       {"pshot.png", DrawPlayerShot},    {"eshot1.png", DrawEnemyShot1},
        {"eshot2.png", DrawEnemyShot2}, {"eshot3.png", DrawEnemyShot3},   {"eshot6.png", DrawEnemyShot6},
        {"eshot7.png", DrawEnemyShot7}, {"eshot11.png", DrawEnemyShot11}, {"eshot14.png", DrawEnemyShot14},
        {"bmask.png", DrawShotGlow},    {"bang.png", DrawBang},           {"pship.png", DrawPlayerShip},
        {"streak.png", DrawStreak},
    };
    for (int kind = 1; kind <= 15; ++kind) {
        // kind is captured by value, so each lambda draws its own ship after the loop has moved
        // on.
        images.emplace_back("eship" + std::to_string(kind) + ".png", [kind] { return DrawEnemyShip(kind); });
    }
    images.emplace_back("shield.png", DrawShield);

    for (const auto& [name, draw] : images) {
        const std::string path = dir + "/" + name;
        // Each image is drawn only at its turn, just before it is written.
        if (!WritePng(path, draw())) throw std::runtime_error("cannot write " + path);
    }
}
