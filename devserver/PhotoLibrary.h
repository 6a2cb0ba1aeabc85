#pragma once
// A phone's photo library for the demo, made in code: a few flat-coloured photos and a short
// video, written into the folder the app's picker lists (the photoLibraryFolder setting). The
// devserver program writes it on request, and the test that runs the demo writes the same.
//
//   devserver::PhotoLibrary::write(folder);   // photo1.png .. photo4.png, video1.mp4
//
// Threading: plain file work, any thread.

#include <filesystem>

namespace vyx::devserver::PhotoLibrary {

// Creates the folder when missing and replaces files of the same names; false when a file
// cannot be written.
bool write(const std::filesystem::path& folder);

}  // namespace vyx::devserver::PhotoLibrary
