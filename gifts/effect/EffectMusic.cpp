/*
 * Replaces the caller's player in place; the old one is stopped first, so a failed open leaves
 * silence and null.
 */
#include "gifts/effect/EffectMusic.h"

namespace vyx::EffectMusic {

void replace(std::shared_ptr<kits::AudioPlayer>& music, const std::filesystem::path& path, int repeat) {
    if (music) music->stop();
    music = kits::AudioPlayer::createWithContentsOfFile(path);
    if (!music) return;
    music->setNumberOfLoops(repeat);
    music->setVolume(kVolume);
    music->prepareToPlay();
    music->play();
}

}  // namespace vyx::EffectMusic
