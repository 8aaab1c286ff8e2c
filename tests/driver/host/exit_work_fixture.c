/* What the exit-work check must find in a library: a destructor function and an exit handler.
 * Both free state that a thread or a late call may still use. */
#include <stdlib.h>

static char *state;

static void free_state_at_exit(void) { free(state); }

__attribute__((destructor)) static void free_state_on_unload(void) { free(state); }

void fixture_start(void) {
  state = malloc(64);
  atexit(free_state_at_exit);
}
