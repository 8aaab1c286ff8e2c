// The go command and the best-move reply.
#pragma once

#include <string_view>

void handle_go(std::string_view line);
void send_bestmove();
