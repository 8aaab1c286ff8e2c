#include "go.h"

// Placeholders until the search lands.
void handle_go(std::string_view) {}
void send_bestmove() {}
