// Writing all of a block to a descriptor: write(2) or, to a socket, send(2) without SIGPIPE, again after
// a signal and on after a partial write, so that a block never ends midway unless the descriptor fails.
#pragma once

#include <string_view>

enum class Descriptor { any, socket };

// False when the descriptor took less than the whole block.
bool writeWhole(int fd, std::string_view bytes, Descriptor kind = Descriptor::any);
