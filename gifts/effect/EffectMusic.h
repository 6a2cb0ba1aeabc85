#pragma once
// The music of a gift effect, started the same way by every effect player: it stops the
// music playing before, then plays the file at `path`, looping `repeat` more times (0 plays
// once), at volume 0.8.
//
//   if (soundOn) EffectMusic::replace(music_, path, EffectPackage::repeatCount(dictionary));
//
// A file the audio player cannot open gives no music (null); the effect plays on without.
//
// Threading: main thread only.

#include <filesystem>
#include <memory>

#include "platform/kits/AudioPlayer.h"

namespace vyx::EffectMusic {

inline constexpr double kVolume = 0.8;

void replace(std::shared_ptr<kits::AudioPlayer>& music, const std::filesystem::path& path, int repeat);

}  // namespace vyx::EffectMusic
