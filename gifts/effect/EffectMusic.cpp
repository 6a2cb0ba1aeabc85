#include "gifts/effect/EffectMusic.h"

namespace vyx::EffectMusic {

std::shared_ptr<kits::AudioPlayer> play(const std::filesystem::path& path, int repeat) {
    auto player = kits::AudioPlayer::createWithContentsOfFile(path);
    if (!player) return nullptr;
    player->setNumberOfLoops(repeat);
    player->setVolume(kVolume);
    player->prepareToPlay();
    player->play();
    return player;
}

}  // namespace vyx::EffectMusic
