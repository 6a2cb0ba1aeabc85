#pragma once
// The badge pictures (levels, nobles) unpacked into the documents folder at start-up, looked
// up by the file names the server gives. A server-given name is only ever a plain file name:
// one holding "/", "\" or "..", or a zero byte, gives no picture, so no server text can reach
// a file outside the documents folder.
//
//   if (auto badge = BadgeImages::getUserGuiZhuImage(user.guizhu)) badgeView->setImage(badge);
//
// Threading: safe from any thread (reads a file).

#include <string_view>

#include "platform/ui/Image.h"

namespace vyx::BadgeImages {

// The picture in the documents-folder file of that name; nullptr when the name is empty or
// not a plain file name, or the file is missing or not a picture.
ui::ImagePtr getUserGuiZhuImage(std::string_view fileName);

}  // namespace vyx::BadgeImages
