// The engine's only contact with the operating system: standard streams, the input probe,
// the clock, sleeping and the memory of the tables.
#pragma once

#include <cstddef>
#include <cstdint>

// Unbuffered replies; a GUI that closes our output must not kill the process.
void init_stdio();

// Reads one line like fgets: at most size - 1 characters, up to and including a newline.
// Returns 0 when nothing could be read because the input has ended (a read error counts as end).
int read_input(char* buffer, int size);

// How much input is waiting, without blocking: 0 when none, and at least 1 when the input
// channel has broken, so that the next read meets its end.
int input_available();

// Writes the bytes to standard output at once; failures are ignored.
void write_output(const char* data, std::size_t size);

// Milliseconds on a monotonic clock, counted from the first call.
std::int64_t now_ms();

void sleep_ms(std::int64_t ms);

// Seconds of the wall clock, the seed of the random generator.
std::int64_t time_of_day_seconds();

// Zero-filled memory for the engine's tables, in huge pages where the system grants them, so
// that a probe seldom waits for an address translation. Every page is made resident here, so that
// no search pays for its first touch. When the memory cannot be had, the engine reports it and
// ends with code 1.
void* allocate_table_or_exit(std::size_t bytes);
void free_table_memory(void* block, std::size_t bytes);
