#pragma once
// The music of a gift effect, started the same way by every effect player: on the file at
// `path`, looping `repeat` more times (0 plays once), at volume 0.8.
//
//   music_ = EffectMusic::play(*EffectPackage::musicFile(dictionary), EffectPackage::repeatCount(dictionary));
//
// A file the audio player cannot open gives no music (null); the effect plays on without.
//
// Threading: main thread only.

#include <filesystem>
#include <memory>

#include "platform/kits/AudioPlayer.h"

namespace vyx::EffectMusic {

inline constexpr double kVolume = 0.8;

std::shared_ptr<kits::AudioPlayer> play(const std::filesystem::path& path, int repeat);

}  // namespace vyx::EffectMusic
