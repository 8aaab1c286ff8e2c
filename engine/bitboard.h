// Bitboard tables and primitives.
#pragma once

void init_tables();
