#pragma once
// Small text operations the whole app uses: the validity filter applied to every text from
// the server, trimming, the MD5 digests of request signatures, text measuring for layout,
// the AES encryption of the user id handed to web pages, percent escapes, and the three
// display words that the server configuration may rename.
//
//   label->setText(StringHelpers::checkValidity(SafeAccess::objectForKey(user, "nickname")));
//   double w = StringHelpers::calculateTextWidthWithFont(title, ui::Font::systemFont(14), 20);
//   cookie.value = StringHelpers::zyq_encryptWithAES(userid);
//
// Threading: pure functions (the AES settings and the configured words are read at each
// call); safe from any thread.

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Json.h"
#include "platform/ui/Font.h"

namespace vyx::StringHelpers {

// --- Validity -------------------------------------------------------------------------
// A value fails when it is null (or absent), has no characters, or is exactly "(null)" or
// "null" (case-sensitive, nothing trimmed: " " passes). Numbers count by their text form,
// lists and dictionaries as empty.

// The value's text when it passes, else "".
std::string checkValidity(const core::Json& value);
// The value's text when it passes, else the replacement's text form ("" for none).
std::string checkValidityWithReplace(const core::Json& value, const core::Json& replacement);

// --- Text -----------------------------------------------------------------------------

// Without white space and line breaks (Unicode's, as the platform counts them) at both ends.
std::string trim(std::string_view text);

// The lower-case hexadecimal MD5 of the text's bytes up to, not including, the first zero
// byte. md5To32bit gives the same digest; both names are in use.
std::string md5Encrypt(std::string_view text);
std::string md5To32bit(std::string_view text);

// The width (height) the text needs in `font` within the given height (width), rounded up
// to a whole point; words wrap. No font means the system font at its standard size, 14.
double calculateTextWidthWithFont(std::string_view text, const std::optional<ui::Font>& font, double maxHeight);
double calculateTextHeightWithFont(std::string_view text, const std::optional<ui::Font>& font, double maxWidth);

// --- Encryption for web pages ---------------------------------------------------------
// AES-256-CBC with PKCS#7 padding under the settings' aesKey and aesIV, carried as padded
// standard Base64 without line breaks. The web pages decrypt with the same two settings.

// "" only when the cipher fails.
std::string zyq_encryptWithAES(std::string_view text);
// Nothing when the text is not whole cipher blocks or the padding is wrong.
std::optional<std::string> zyq_decryptWithAES(std::string_view base64);

// --- Percent escapes ------------------------------------------------------------------
// Left as they are: the characters RFC 2396 allows in a URL,
//   A-Z a-z 0-9   - _ . ! ~ * ' ( )   ; / ? : @ & = + $ ,
// Everything else (space, controls, " # % < > [ \ ] ^ ` { | } DEL and every non-ASCII
// character) becomes "%" and two upper-case hexadecimal digits per UTF-8 byte.

std::string encryptUTF_8(std::string_view text);
// A value put into a URL query, escaped whole: only RFC 3986's unreserved characters
// (A-Z a-z 0-9 - _ . ~) stay, so a value holding "&", "=", "+" or "#" cannot reshape it.
std::string escapeQueryValue(std::string_view value);
// `url` with `name`=`value` (the value escaped whole) added to its query, "&" after a query
// it already has, "?" otherwise, and ahead of any fragment.
std::string shareLink(const std::string& url, std::string_view name, std::string_view value);
// Nothing when a "%" is not followed by two hexadecimal digits or the bytes are not UTF-8.
std::optional<std::string> decodeUTF_8(std::string_view text);

// --- Display words --------------------------------------------------------------------
// The server configuration's word when it is not empty, else "金币", "靓号", "魅力值".

std::string replaceMoneyName();
std::string replaceUserNum();
std::string replaceUserEarnings();

}  // namespace vyx::StringHelpers
