#pragma once
// Colours from the hexadecimal texts the app's designs and the server use ("#F5F5F5",
// "f5f5f5", "0XF5F5F5"), and the random colour of the home screen's anchor cards.
//
//   view->setBackgroundColor(HexString::colorWithHexString("#F5F5F5"));
//
// Reading a text: white space and line breaks at both ends are trimmed and the text is
// upper-cased; under 6 characters gives the clear colour; a leading "0X" and then a leading
// "#" are removed; the rest must be exactly 6 characters, else the clear colour. Each pair
// is read as a hexadecimal number as far as its characters are hexadecimal digits ("1Z" is
// 1, "ZZ" is 0) and divided by 255 in single precision. So "#FFF" and eight-digit forms
// give the clear colour, never an error.
//
// Threading: colours are plain values; randomColor draws from a per-thread generator.

#include <string_view>

#include "platform/ui/Color.h"

namespace vyx::HexString {

ui::Color colorWithHexString(std::string_view text, double alpha);
ui::Color colorWithHexString(std::string_view text);

// Opaque; red, green and blue each a whole number from 0 to 255 divided by 255.
ui::Color randomColor();

}  // namespace vyx::HexString
