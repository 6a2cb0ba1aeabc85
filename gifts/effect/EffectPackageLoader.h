#pragma once
// The background step of the full-screen effect player: finds a gift's effect package in
// the documents folder, or fetches its archive once, keeps it beside the folder and unpacks
// it there; then reads and checks "config.ini" and gives the player dictionary.
//
//   EffectPackageLoader::Place place{documents, ResourceManager::unzipPassword()};   // on the main thread
//   auto loaded = EffectPackageLoader::load(request, place, [ticket] { return ticket->cancelled(); });
//
// A package folder already present is used as it is: with another version it does not play
// and nothing is fetched or replaced. A first use fetches the archive in one GET (a 2xx
// reply with a body, within the downloaded-package limits, DownloadedPackage.h), writes it
// atomically as "<gift id>.zip" and unpacks it with the package password into "<gift id>/"
// under the same limits; an
// unpack that fails leaves no folder behind, so a later gift fetches again. A request whose
// gift id or file name is not a plain name reads and writes nothing, and neither does one
// whose gift id names something in the documents folder that is not a folder (the app's
// own files lie there): such a gift does not play.
//
// Threading: load blocks for the fetch and the disk; call it on an effect thread
// (EffectThreads.h), never on the main thread. Loads of one gift take turns, so that gift's
// package is fetched once. `cancelled` is asked from that thread before every step that
// writes.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "gifts/effect/EffectPackage.h"
#include "platform/core/Json.h"

namespace vyx {

class EffectPackageLoader {
public:
    // Where packages live and how they are opened; read on the main thread.
    struct Place {
        std::filesystem::path documents;
        std::string password;
    };

    struct Result {
        core::Json playerDictionary;  // the config with "prefix" and "img"; null on failure
        std::string failure;          // why nothing plays; empty on success
        bool ok() const { return failure.empty(); }
    };

    static Result load(const EffectRequest& request, const Place& place, const std::function<bool()>& cancelled);
};

}  // namespace vyx
