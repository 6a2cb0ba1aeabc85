#pragma once
// The small sex-and-age badge shown beside user names (home bar, room cards, user card):
// a blue (boy) or pink (girl) rounded pill with the sex icon, and the age in white when
// there is one.
//
//   badgeView->setImage(SexAgeBadge::getAddImageUserSex(user.sex, user.age));
//
// 18 x 18 points without an age (empty, missing, null or "0"), else 35 x 18 with the age in
// (18, 3, 14, 12), "DIN-Bold" 9, white; drawn at the screen's scale on a transparent canvas.
// Sex 1 (the value read as an integer) is a boy ("#74B9FF", "sex_icon_boy-1"), any other
// value a girl ("#FD79A8", "sex_icon_girl-1"); the icon sits in (3, 3, 12, 12). The icons
// are named stand-ins without pixels, so they leave the pill's colour there.
//
// Threading: main thread only (reads the screen's scale).

#include "platform/core/Json.h"
#include "platform/ui/Image.h"

namespace vyx::SexAgeBadge {

// `sex` as text or number, `year` (the age) as text, number or null.
ui::ImagePtr getAddImageUserSex(const core::Json& sex, const core::Json& year);

}  // namespace vyx::SexAgeBadge
