#pragma once
// How deep the dictionaries and arrays of an XML property list nest, judged from the text
// before any reader builds a node: libplist and our conversion of its nodes recurse once per
// level, so a list nested a few thousand deep would overflow the stack while it is built or
// freed.
//
//   if (!store::xmlNestingWithin(bytes, core::json::kMaxNesting)) return std::nullopt;
//
// The judgement errs towards refusing: comments, processing instructions, declarations and
// CDATA sections are skipped as XML ends them; every other "<dict" or "<array" tag opens a
// level, and a closing tag must close the level last opened. Markup left unterminated, a
// closing tag that closes nothing or the other kind of container, and anything nested deeper
// than the limit refuse the list; none of these is a list libplist reads.
//
// Threading: a pure function.

#include <cstddef>
#include <string_view>

namespace vyx::store {

bool xmlNestingWithin(std::string_view xml, std::size_t maxDepth);

}  // namespace vyx::store
