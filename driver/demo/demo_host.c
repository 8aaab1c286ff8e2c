/* A small chess-GUI stand-in for trying the driver by hand: it loads the library, activates the
 * on-screen board as a GUI does (it registers its callbacks, then sends "Arena" as the clock
 * message), and prints every callback it receives. Confirm the start position with OK, then
 * move the pieces with the mouse. Ctrl+C (or closing the terminal) deactivates the board and
 * ends the program. Without a display it says so and ends: the board is played on the window.
 *
 * Usage: velqel-demo [path of libvel-QEL.so]
 */
#include <dlfcn.h>
#include <glib-unix.h>
#include <glib.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include "dgtdll.h"

typedef int64_t (*RegisterText)(DgtTextCallback);
typedef int64_t (*RegisterPlain)(DgtPlainCallback);
typedef int64_t (*TextCall)(const char *);
typedef int64_t (*PlainCall)(void);

static void *library;

static void *find(const char *name) {
  void *symbol = dlsym(library, name);
  if (!symbol) {
    fprintf(stderr, "velqel-demo: the library has no %s\n", name);
    exit(1);
  }
  return symbol;
}

static void report(const char *callback, const char *text) {
  printf("%-14s %s\n", callback, text ? text : "");
  fflush(stdout);
}

static void on_stable_board(const char *text) { report("StableBoard", text); }
static void on_white_move(const char *text) { report("WhiteMoveInput", text); }
static void on_black_move(const char *text) { report("BlackMoveInput", text); }
static void on_white_takeback(void) { report("WhiteTakeback", ""); }
static void on_black_takeback(void) { report("BlackTakeback", ""); }
static void on_new_game(const char *text) { report("NewGame", text); }
static void on_white_clock(const char *text) { report("WClock", text); }
static void on_black_clock(const char *text) { report("BClock", text); }
static void on_start_setup(void) { report("StartSetup", ""); }

static gboolean on_signal(gpointer loop) {
  g_main_loop_quit(loop);
  return G_SOURCE_REMOVE;
}

int main(int argc, char **argv) {
  const char *path = argc > 1 ? argv[1] : "libvel-QEL.so";
  const char *x11 = getenv("DISPLAY");
  const char *wayland = getenv("WAYLAND_DISPLAY");
  if ((!x11 || !*x11) && (!wayland || !*wayland)) {
    /* The driver would run without its window: nothing could be confirmed or played. */
    fprintf(stderr, "velqel-demo: no display, so the driver has no window to play on; "
                    "run the demo in a desktop session\n");
    return 1;
  }
  library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    fprintf(stderr, "velqel-demo: %s\n", dlerror());
    return 1;
  }

  ((RegisterText)find("_DGTDLL_RegisterWhiteMoveInputFunc"))(on_white_move);
  ((RegisterText)find("_DGTDLL_RegisterBlackMoveInputFunc"))(on_black_move);
  ((RegisterPlain)find("_DGTDLL_RegisterWhiteTakebackFunc"))(on_white_takeback);
  ((RegisterPlain)find("_DGTDLL_RegisterBlackTakebackFunc"))(on_black_takeback);
  ((RegisterText)find("_DGTDLL_RegisterNewGameFunc"))(on_new_game);
  ((RegisterText)find("_DGTDLL_RegisterWClockFunc"))(on_white_clock);
  ((RegisterText)find("_DGTDLL_RegisterBClockFunc"))(on_black_clock);
  ((RegisterPlain)find("_DGTDLL_RegisterStartSetupFunc"))(on_start_setup);
  /* Registering the stable-board callback starts the driver and shows the window. */
  ((RegisterText)find("_DGTDLL_RegisterStableBoardFunc"))(on_stable_board);
  ((TextCall)find("_DGTDLL_DisplayClockMessage"))("Arena");
  printf("Board active. Confirm the start position with OK, then move pieces with the mouse.\n"
         "Ctrl+C ends.\n");
  fflush(stdout);

  GMainLoop *loop = g_main_loop_new(NULL, FALSE);
  g_unix_signal_add(SIGINT, on_signal, loop);
  g_unix_signal_add(SIGTERM, on_signal, loop);
  g_unix_signal_add(SIGHUP, on_signal, loop);
  g_main_loop_run(loop);
  g_main_loop_unref(loop);

  ((PlainCall)find("_DGTDLL_HideDialog"))();
  printf("Board deactivated.\n");
  return 0;
}
