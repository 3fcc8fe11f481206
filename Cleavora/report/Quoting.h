#pragma once

// How messages show a name that came from outside (a file, a set, an enzyme, a word typed): between
// curly quotes, with whatever could act on a terminal or reorder the line written out, so that a
// name is seen as the bytes it is. The one place that does so; JSON escapes its own strings and
// takes names as they are.

#include <string>
#include <string_view>

namespace cleavora {

// `text` with bytes below 0x20, 0x7F and bytes that are not part of valid UTF-8 as \xHH, and the
// C1 controls (U+0080 to U+009F) and bidirectional controls (U+200E, U+200F, U+202A to U+202E,
// U+2066 to U+2069) as \u{HHHH}; everything else as it is.
[[nodiscard]] std::string escapedForDisplay(std::string_view text);

// escapedForDisplay(`name`) between “ and ”.
[[nodiscard]] std::string quotedName(std::string_view name);

} // namespace cleavora
