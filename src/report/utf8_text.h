// Text that is UTF-8 whatever bytes it came from (a catalogue's designation, a typed box): the JSON
// record and a sweep's CSV table both write their texts through it, so that they agree.
#pragma once

#include <string>
#include <string_view>

// `text` with U+FFFD in place of each byte sequence that is not UTF-8: each maximal part of one that
// begins a well-formed sequence, or else each byte, as the Unicode standard recommends (overlong
// forms, surrogates and code points above U+10FFFF are not UTF-8).
std::string validUtf8(std::string_view text);
// Whether `text` is UTF-8 as it stands, so that validUtf8 would not change it.
bool isUtf8(std::string_view text);
