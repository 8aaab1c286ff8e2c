// The Zobrist key tables.
#pragma once

void init_hash_keys();
