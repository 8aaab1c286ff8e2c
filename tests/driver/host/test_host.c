/* A small chess-GUI stand-in: loads the built library with dlopen, registers recording callbacks,
 * iterates the glib main loop on its own thread and runs one scripted session.
 *
 *   test_host LIBRARY SESSION
 *
 * The library is copied into a fresh folder first, so each run has its own settings file. The
 * sessions that play on the board need the test build of the library (test_hooks.h). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <poll.h>
#include <pthread.h>
#include <sanitizer/lsan_interface.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include "dgtdll.h"
#include "test_hooks.h"

/* ---- the library ---- */

static void *library;

#define API(name) static __typeof__(name) *p##name
API(_DGTDLL_GetVersion);
API(_DGTDLL_GetWxWidgetsVersion);
API(_DGTDLL_Init);
API(_DGTDLL_Exit);
API(_DGTDLL_ShowDialog);
API(_DGTDLL_HideDialog);
API(_DGTDLL_WritePosition);
API(_DGTDLL_DisplayClockMessage);
API(_DGTDLL_SetNRun);
API(_DGTDLL_UseFEN);
API(_DGTDLL_RegisterScanFunc);
API(_DGTDLL_RegisterStableBoardFunc);
API(_DGTDLL_RegisterWhiteMoveInputFunc);
API(_DGTDLL_RegisterBlackMoveInputFunc);
API(_DGTDLL_RegisterWhiteTakebackFunc);
API(_DGTDLL_RegisterBlackTakebackFunc);
API(_DGTDLL_RegisterNewGameFunc);
API(_DGTDLL_RegisterWClockFunc);
API(_DGTDLL_RegisterBClockFunc);
API(_DGTDLL_RegisterStartSetupFunc);
API(_DGTDLL_RegisterStopSetupWTMFunc);
API(_DGTDLL_RegisterStopSetupBTMFunc);
API(_DGTDLL_RegisterStatusFunc);
API(_DGTDLL_RegisterBlackMoveNowFunc);
API(_DGTDLL_RegisterWhiteMoveNowFunc);
API(_DGTDLL_RegisterResultFunc);
API(_DGTDLL_RegisterGameTypeChangedFunc);
API(_DGTDLL_RegisterAllowTakebacksChangedFunc);
API(_DGTDLL_RegisterMagicPieceFunc);
API(_DGTDLL_WriteCOMPort);
API(_DGTDLL_WriteCOMPortString);
API(_DGTDLL_PlayWhiteMove);
API(_DGTDLL_PlayBlackMove);
API(_DGTDLL_WriteDebug);
API(_DGTDLL_EndDisplay);
API(_DGTDLL_ClockMode);
API(_DGTDLL_SetAutoRotation);
API(_DGTDLL_UseSAN);
API(_DGTDLL_SetGameType);
API(_DGTDLL_AllowTakebacks);
API(VelTest_Board);
API(VelTest_PublishBoard);
API(VelTest_PositionOk);
API(VelTest_PositionSkip);
API(VelTest_ConfigSave);
API(VelTest_ConnectionDoneRelease);
API(VelTest_WindowState);
API(VelTest_WindowVisible);
API(VelTest_Marks);
API(VelTest_SetConnection);
API(VelTest_Connected);
API(VelTest_RedrawBoard);
API(VelTest_OnScreen);
API(VelTest_WorkerRunning);
API(VelTest_DuringLoadWork);

static int failures;

#define CHECK(cond)                                                         \
  do {                                                                      \
    if (!(cond)) {                                                          \
      fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
      failures++;                                                           \
    }                                                                       \
  } while (0)

#define REQUIRE(cond)                                                       \
  do {                                                                      \
    if (!(cond)) {                                                          \
      fprintf(stderr, "%s:%d: required: %s\n", __FILE__, __LINE__, #cond);  \
      dump_log();                                                           \
      exit(1);                                                              \
    }                                                                       \
  } while (0)

#define RESOLVE(name, required)                                     \
  do {                                                              \
    *(void **)(&p##name) = dlsym(library, #name);                   \
    if ((required) && !p##name) {                                   \
      fprintf(stderr, "missing export %s\n", #name);                \
      exit(1);                                                      \
    }                                                               \
  } while (0)

/* ---- what the host receives ---- */

#define LOG_LINES 512
static char host_log[LOG_LINES][200];
static int log_count;
static int foreign_calls;
static pthread_t host_thread;

static void dump_log(void) {
  for (int i = 0; i < log_count; i++) fprintf(stderr, "  %s\n", host_log[i]);
}

static void record(const char *name, const char *text) {
  if (!pthread_equal(pthread_self(), host_thread)) foreign_calls++;
  if (text == NULL) text = "<null>";
  if (log_count < LOG_LINES) snprintf(host_log[log_count++], sizeof host_log[0], "%s(%s)", name, text);
}

static void on_scan(const char *t) { record("Scan", t); }
static void on_stable(const char *t) { record("StableBoard", t); }
static void on_white_move(const char *t) { record("WhiteMoveInput", t); }
static void on_black_move(const char *t) { record("BlackMoveInput", t); }
static void on_white_takeback(void) { record("WhiteTakeback", ""); }
static void on_black_takeback(void) { record("BlackTakeback", ""); }
static void on_new_game(const char *t) { record("NewGame", t); }
static void on_wclock(const char *t) { record("WClock", t); }
static void on_bclock(const char *t) { record("BClock", t); }
static void on_start_setup(void) { record("StartSetup", ""); }
static void on_stop_wtm(const char *t) { record("StopSetupWTM", t); }
static void on_stop_btm(const char *t) { record("StopSetupBTM", t); }
static void on_plain(void) { record("Plain", ""); }

static int logged_from(int from, const char *line) {
  for (int i = from; i < log_count; i++)
    if (strcmp(host_log[i], line) == 0) return 1;
  return 0;
}

/* ---- the host's loop ---- */

static gint64 deadline_after(int ms) { return g_get_monotonic_time() + (gint64)ms * 1000; }

static void iterate(void) {
  while (g_main_context_iteration(NULL, FALSE)) {
  }
  g_usleep(1000);
}

static void pump_for(int ms) {
  gint64 deadline = deadline_after(ms);
  while (g_get_monotonic_time() < deadline) iterate();
}

/* Iterates the loop until the condition holds; false at the deadline. */
#define PUMP_UNTIL(cond, ms)                                        \
  ({                                                                \
    gint64 deadline_ = deadline_after(ms);                          \
    int held_ = 0;                                                  \
    while (!(held_ = (cond)) && g_get_monotonic_time() < deadline_) iterate(); \
    held_;                                                          \
  })

#define WAIT_LOG(line) REQUIRE(PUMP_UNTIL(logged_from(0, line), 5000))
#define WAIT_LOG_FROM(from, line) REQUIRE(PUMP_UNTIL(logged_from(from, line), 5000))
#define WAIT_STATE(state) REQUIRE(PUMP_UNTIL(pVelTest_WindowState() == (state), 5000))

/* ---- the user's board ---- */

static int square_index(const char *name) { return (8 - (name[1] - '0')) * 8 + (name[0] - 'a'); }

static void user_move(const char *from, const char *to) {
  char board[65];
  snprintf(board, sizeof board, "%s", pVelTest_Board());
  board[square_index(to)] = board[square_index(from)];
  board[square_index(from)] = '.';
  pVelTest_PublishBoard(board);
  pump_for(20);
}

static void user_put(const char *square, char piece) {
  char board[65];
  snprintf(board, sizeof board, "%s", pVelTest_Board());
  board[square_index(square)] = piece;
  pVelTest_PublishBoard(board);
  pump_for(20);
}

static char mark_at(const char *square) { return pVelTest_Marks()[square_index(square)]; }

/* Waits for the Position page in the state, presses OK and waits for the Board page. */
static void confirm(int state) {
  WAIT_STATE(state);
  REQUIRE(pVelTest_PositionOk() == 0);
  WAIT_STATE(4);
}

static void register_common(void) {
  p_DGTDLL_RegisterWhiteMoveInputFunc(on_white_move);
  p_DGTDLL_RegisterBlackMoveInputFunc(on_black_move);
  p_DGTDLL_RegisterWhiteTakebackFunc(on_white_takeback);
  p_DGTDLL_RegisterBlackTakebackFunc(on_black_takeback);
  p_DGTDLL_RegisterNewGameFunc(on_new_game);
  p_DGTDLL_RegisterWClockFunc(on_wclock);
  p_DGTDLL_RegisterBClockFunc(on_bclock);
  p_DGTDLL_RegisterStartSetupFunc(on_start_setup);
}

static const char *start_board = "rnbqkbnrpppppppp32PPPPPPPPRNBQKBNR";
static const char *after_e4 = "rnbqkbnrpppppppp20P11PPPP1PPPRNBQKBNR";
static const char *after_e5 = "rnbqkbnrpppp1ppp12p7P11PPPP1PPPRNBQKBNR";

static char line_buffer[200];
static const char *line(const char *format, ...) {
  va_list args;
  va_start(args, format);
  vsnprintf(line_buffer, sizeof line_buffer, format, args);
  va_end(args);
  return line_buffer;
}

/* ---- sessions ---- */

/* Every export answers, odd texts included, and a stop and an unload leave nothing running. */
static void session_exports(void) {
  CHECK(dlsym(library, "VelTest_Board") == NULL);
  CHECK(dlsym(library, "EnsureLibraryLoaded") == NULL);
  CHECK(p_DGTDLL_GetVersion() == 1);
  CHECK(p_DGTDLL_GetWxWidgetsVersion() == 0);
  CHECK(p_DGTDLL_ShowDialog() == 0);
  static char long_text[20000];
  memset(long_text, 'P', sizeof long_text - 1);
  const char *odd[] = {NULL, "", "a/b c", "99999999999999999999", "\xff\xfe/\x80 \x81", "eva l",
                       " -", "k/ /", long_text, "8/8/8/8/8/8/8/8 w KQkq e3 0 1"};
  for (size_t i = 0; i < sizeof odd / sizeof odd[0]; i++) {
    CHECK(p_DGTDLL_WritePosition(odd[i]) == 0);
    CHECK(p_DGTDLL_DisplayClockMessage(odd[i]) == 0);
    CHECK(p_DGTDLL_SetNRun(odd[i], odd[i], 1) == 0);
    CHECK(p_DGTDLL_SetNRun(odd[i], "0:05:00", 0) == 0);
  }
  CHECK(p_DGTDLL_SetNRun("99:99:99", "1:2:3", 2) == 0);
  CHECK(p_DGTDLL_UseFEN(7) == 0);
  CHECK(p_DGTDLL_RegisterStableBoardFunc(NULL) == 0);
  CHECK(p_DGTDLL_RegisterStatusFunc(on_stable) == 0);
  CHECK(p_DGTDLL_RegisterBlackMoveNowFunc(on_plain) == 0);
  CHECK(p_DGTDLL_RegisterWhiteMoveNowFunc(on_plain) == 0);
  CHECK(p_DGTDLL_RegisterResultFunc(on_stable) == 0);
  CHECK(p_DGTDLL_RegisterGameTypeChangedFunc(on_stable) == 0);
  CHECK(p_DGTDLL_RegisterAllowTakebacksChangedFunc(on_stable) == 0);
  CHECK(p_DGTDLL_RegisterMagicPieceFunc(on_stable) == 0);
  CHECK(p_DGTDLL_WriteCOMPort(3) == 0);
  CHECK(p_DGTDLL_WriteCOMPortString(NULL) == 0);
  CHECK(p_DGTDLL_PlayWhiteMove(NULL) == 0);
  CHECK(p_DGTDLL_PlayBlackMove("e2e4") == 0);
  CHECK(p_DGTDLL_WriteDebug(1) == 0);
  CHECK(p_DGTDLL_EndDisplay(1) == 0);
  CHECK(p_DGTDLL_ClockMode(1) == 0);
  CHECK(p_DGTDLL_SetAutoRotation(1) == 0);
  CHECK(p_DGTDLL_UseSAN(1) == 0);
  CHECK(p_DGTDLL_SetGameType(1) == 0);
  CHECK(p_DGTDLL_AllowTakebacks(1) == 0);
  pump_for(200);
  CHECK(p_DGTDLL_HideDialog() == 0);
  CHECK(p_DGTDLL_Exit() == 0);
  CHECK(p_DGTDLL_Init() == 0);
  pump_for(100);
  CHECK(p_DGTDLL_Exit() == 0);
  CHECK(dlclose(library) == 0);
  pump_for(300);  /* no timer or thread of the library fires into an unmapped library */
  CHECK(log_count == 0);
}

/* Arena: the stable-board callback, "Arena", move texts, the position request, a takeback. */
static void session_kind0(void) {
  p_DGTDLL_RegisterStableBoardFunc(on_stable);
  register_common();
  pVelTest_SetConnection(5, 0);
  p_DGTDLL_DisplayClockMessage("Arena");
  confirm(0);
  WAIT_LOG(line("StableBoard(%s)", start_board));
  int from = log_count;
  p_DGTDLL_DisplayClockMessage("Pe2e4");
  REQUIRE(PUMP_UNTIL(mark_at("e2") == 'F' && mark_at("e4") == 'T', 5000));
  user_move("e2", "e4");
  WAIT_LOG_FROM(from, line("StableBoard(%s)", after_e4));
  from = log_count;
  user_move("e7", "e5");
  WAIT_LOG_FROM(from, "BlackMoveInput(pe7pe5)");
  WAIT_LOG_FROM(from, line("StableBoard(%s)", after_e5));
  from = log_count;
  user_move("e5", "e7");
  WAIT_LOG_FROM(from, "BlackTakeback()");
  from = log_count;
  p_DGTDLL_DisplayClockMessage("b-");  /* answered at once */
  CHECK(log_count == from + 1 && strcmp(host_log[from], line("StableBoard(%s)", after_e4)) == 0);
  p_DGTDLL_HideDialog();
  CHECK(!pVelTest_WindowVisible());
  /* After the full teardown the next registration is a first start again. */
  p_DGTDLL_RegisterStableBoardFunc(on_stable);
  pVelTest_SetConnection(5, 0);
  p_DGTDLL_DisplayClockMessage("Arena");
  confirm(0);
  p_DGTDLL_HideDialog();
}

/* LucasChess: the second ShowDialog activates; stop and restart from the start position. */
static void session_kind1(void) {
  p_DGTDLL_ShowDialog();
  pVelTest_SetConnection(5, 0);
  register_common();
  p_DGTDLL_ShowDialog();
  confirm(0);
  user_move("e2", "e4");
  WAIT_LOG("WhiteMoveInput(Pe2Pe4)");
  p_DGTDLL_HideDialog();
  int from = log_count;
  p_DGTDLL_ShowDialog();
  register_common();
  p_DGTDLL_ShowDialog();
  confirm(0);
  user_move("d2", "d4");
  WAIT_LOG_FROM(from, "WhiteMoveInput(Pd2Pd4)");
  p_DGTDLL_HideDialog();
}

/* LucasChess through GetVersion: moves on the board both ways. */
static void session_kind2(void) {
  p_DGTDLL_RegisterStableBoardFunc(on_stable);
  pVelTest_SetConnection(5, 0);
  register_common();
  CHECK(p_DGTDLL_GetVersion() == 1);
  p_DGTDLL_ShowDialog();
  confirm(0);
  p_DGTDLL_WritePosition(after_e4);
  REQUIRE(PUMP_UNTIL(mark_at("e2") == 'F', 5000));
  user_move("e2", "e4");
  WAIT_LOG(line("StableBoard(%s)", after_e4));
  user_move("e7", "e5");
  WAIT_LOG("BlackMoveInput(pe7pe5)");
  p_DGTDLL_HideDialog();
}

/* Shredder: activation by BlackMoveNow, clocks with a takeback, a set-up made on the board. */
static void session_kind3(void) {
  p_DGTDLL_RegisterStableBoardFunc(on_stable);
  pVelTest_SetConnection(5, 0);
  register_common();
  p_DGTDLL_RegisterStopSetupWTMFunc(on_stop_wtm);
  p_DGTDLL_RegisterStopSetupBTMFunc(on_stop_btm);
  p_DGTDLL_RegisterBlackMoveNowFunc(on_plain);
  confirm(0);
  user_move("e2", "e4");
  WAIT_LOG("WhiteMoveInput(Pe2Pe4)");
  p_DGTDLL_SetNRun("0:04:50", "0:05:00", 2);
  pump_for(50);
  user_move("e7", "e5");
  WAIT_LOG("BlackMoveInput(pe7pe5)");
  int from = log_count;
  user_move("e5", "e7");
  WAIT_LOG_FROM(from, "BlackTakeback()");
  WAIT_LOG_FROM(from, "WClock(0:04:50)");
  WAIT_LOG_FROM(from, "BClock(0:05:00)");
  /* Set-up: all kings off, then the black king and the white king placed apart. */
  user_put("e1", '.');
  user_put("e8", '.');
  WAIT_LOG("StartSetup()");
  WAIT_STATE(3);
  char empty[65];
  memset(empty, '.', 64);
  empty[64] = 0;
  pVelTest_PublishBoard(empty);
  pump_for(20);
  user_put("h8", 'k');
  from = log_count;
  user_put("a1", 'K');
  WAIT_LOG_FROM(from, "StopSetupWTM(7k48K7)");
  p_DGTDLL_HideDialog();
}

/* Fritz activates the driver with Init after the activation and confirms the start. */
static void activate_kind4(void) {
  p_DGTDLL_ShowDialog();
  pVelTest_SetConnection(5, 0);
  p_DGTDLL_ShowDialog();
  p_DGTDLL_Init();
  register_common();
  p_DGTDLL_RegisterScanFunc(on_scan);
  p_DGTDLL_RegisterStableBoardFunc(on_stable);
  p_DGTDLL_HideDialog();  /* not Fritz's stop */
  confirm(0);
  WAIT_LOG(line("Scan(%s)", start_board));
}

/* Fritz: Init after the activation, scans, the host's own moves reported back, Exit. */
static void session_kind4(void) {
  activate_kind4();
  p_DGTDLL_WritePosition(after_e4);
  REQUIRE(PUMP_UNTIL(mark_at("e2") == 'F', 5000));
  user_move("e2", "e4");
  WAIT_LOG("WhiteMoveInput(Pe2Pe4)");
  int from = log_count;
  p_DGTDLL_WritePosition(after_e4);  /* the echo of the move: dropped */
  pump_for(200);
  CHECK(log_count == from);
  p_DGTDLL_Exit();
  CHECK(!pVelTest_WindowVisible());
}

/* Another GUI: named by a clock message, positions as FEN, a new game set up on the board. */
static void session_kind5(void) {
  p_DGTDLL_DisplayClockMessage("5:00");
  p_DGTDLL_ShowDialog();
  pVelTest_SetConnection(5, 0);
  register_common();
  p_DGTDLL_UseFEN(1);
  p_DGTDLL_ShowDialog();
  p_DGTDLL_WritePosition("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  confirm(0);
  user_move("g1", "f3");
  WAIT_LOG("WhiteMoveInput(Ng1Nf3)");
  int from = log_count;
  user_move("f3", "g1");
  WAIT_LOG_FROM(from, "NewGame(rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1)");
  p_DGTDLL_HideDialog();
}

/* Failures and wrong-position refusals configured in the settings file. */
static void session_connection(void) {
  p_DGTDLL_ShowDialog();
  register_common();
  p_DGTDLL_ShowDialog();
  WAIT_STATE(5);  /* the Config page after the failed attempt */
  CHECK(pVelTest_ConfigSave() == 1);
  REQUIRE(PUMP_UNTIL(pVelTest_Connected(), 5000));
  pVelTest_ConnectionDoneRelease();
  WAIT_STATE(0);
  CHECK(pVelTest_PositionOk() == 1);
  CHECK(pVelTest_PositionOk() == 1);
  CHECK(pVelTest_PositionOk() == 0);
  WAIT_STATE(4);
  p_DGTDLL_HideDialog();
}

/* A host that stops the driver from inside its callback, then unloads the library. */
static int stop_inside = 1;
static void stopping_stable(const char *text) {
  record("StableBoard", text);
  if (stop_inside) {
    stop_inside = 0;
    p_DGTDLL_HideDialog();
  }
}

static void session_stop_in_callback(void) {
  p_DGTDLL_RegisterStableBoardFunc(stopping_stable);
  pVelTest_SetConnection(5, 0);
  p_DGTDLL_DisplayClockMessage("Arena");
  WAIT_STATE(0);
  REQUIRE(pVelTest_PositionOk() == 0);
  WAIT_LOG(line("StableBoard(%s)", start_board));
  pump_for(300);
  CHECK(!pVelTest_WindowVisible());
  CHECK(pVelTest_WindowState() == 0);  /* the stopped dispatch showed no Board page */
  CHECK(dlclose(library) == 0);
  pump_for(300);
}

/* ---- exits ----
 * A host ends its process while the driver is active, stopping or starting: it ends within 5 s
 * of its exit call with its own exit code, and writes nothing to its output and nothing into its
 * working folder. Each try runs in a child process; a sanitizer report fails its output check. */
#define HOST_EXIT_CODE 42
#define EXIT_LIMIT_MS 5000
#define SET_UP_LIMIT_MS 30000
static const char *library_folder;

/* A child's exit lingers after the library's statics are gone (the handler is registered before
 * the library is loaded, so it runs after their destructors): a thread that still uses them is
 * caught by the sanitizers then, before the process ends. */
#define LINGER_MS 200
static int linger_ms;
static void linger(void) {
  if (linger_ms) g_usleep((gulong)linger_ms * 1000);
}

/* A forked child has none of its parent's threads: LeakSanitizer (the sanitizer build) can
 * neither stop them nor read their stacks, and takes what only those stacks held for leaks. And
 * a signal handler's exit on the host's thread may have interrupted it inside the allocator,
 * whose lock the leak check then waits for. */
static int in_forked_child, interrupted_host;
int __lsan_is_turned_off(void) { return in_forked_child || interrupted_host; }

/* Under a display (the window variants of the sessions) the driver must show the GTK window, not
 * the headless one it falls back to when the display cannot be opened: shown 1 once the user has
 * something to do, 0 while it waits. A forked child shares its parent's display connection, so
 * its driver is headless. */
static void expect_window(int shown) {
  const char *display = getenv("DISPLAY");
  if (display && *display && !in_forked_child && pVelTest_OnScreen() != shown) {
    fprintf(stderr, "the window is %s\n", pVelTest_OnScreen() < 0 ? "headless" : "not as expected");
    exit(1);
  }
}

/* The child's end of a pipe: a byte on it tells the parent that the exit is called now. */
static int exit_announcement = -1;

/* In a child the host forked: its parent's exit announcement is not its own. */
static void become_forked_child(void) {
  in_forked_child = 1;
  close(exit_announcement);
}

static void announce_exit(void) {
  if (write(exit_announcement, "x", 1) != 1) _exit(1);
}

_Noreturn static void host_exit(void) {
  announce_exit();
  exit(HOST_EXIT_CODE);
}

/* Waits up to ms for the child, iterating the loop as a GUI goes on (or, on a thread that is not
 * the host's, sleeping); kills it after. */
static int wait_for_child_with(pid_t child, int ms, int *status, void (*meanwhile)(void)) {
  pid_t ended;
  gint64 deadline = deadline_after(ms);
  while ((ended = waitpid(child, status, WNOHANG)) == 0 && g_get_monotonic_time() < deadline) meanwhile();
  if (ended == child) return 1;
  kill(child, SIGKILL);
  waitpid(child, status, 0);
  return 0;
}

static int wait_for_child(pid_t child, int ms, int *status) { return wait_for_child_with(child, ms, status, iterate); }

static void sleep_a_millisecond(void) { g_usleep(1000); }
static int wait_without_loop(pid_t child, int ms, int *status) {
  return wait_for_child_with(child, ms, status, sleep_a_millisecond);
}

static int exited_as_host(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == HOST_EXIT_CODE; }

static int folder_is_empty(const char *path) {
  GDir *dir = g_dir_open(path, 0, NULL);
  if (!dir) return 0;
  const char *name = g_dir_read_name(dir);
  if (name) fprintf(stderr, "%s holds %s\n", path, name);
  g_dir_close(dir);
  return name == NULL;
}

/* Runs body(argument) in a child in an empty working folder, its output into a file beside it. */
static void expect_clean_exit(void (*body)(int), int argument, const char *what) {
  char work[4096], output[4096];  /* not on the heap: the child exits without freeing them */
  snprintf(work, sizeof work, "%s/work", library_folder);
  snprintf(output, sizeof output, "%s/output", library_folder);
  REQUIRE(g_mkdir(work, 0700) == 0);
  int announced[2];
  REQUIRE(pipe(announced) == 0);
  fflush(NULL);
  pid_t child = fork();
  REQUIRE(child >= 0);
  if (child == 0) {
    close(announced[0]);
    exit_announcement = announced[1];
    linger_ms = LINGER_MS;
    if (chdir(work) != 0 || !freopen(output, "w", stdout) || dup2(fileno(stdout), 2) < 0) _exit(1);
    body(argument);
    _exit(1);
  }
  close(announced[1]);
  struct pollfd exit_called = {announced[0], POLLIN, 0};
  poll(&exit_called, 1, SET_UP_LIMIT_MS);  /* or the child ended without announcing */
  close(announced[0]);
  int status = 0;
  if (!wait_for_child(child, EXIT_LIMIT_MS, &status)) {
    fprintf(stderr, "%s %d: running %d ms after its exit\n", what, argument, EXIT_LIMIT_MS);
    failures++;
  } else if (!exited_as_host(status)) {
    fprintf(stderr, "%s %d: status 0x%x\n", what, argument, status);
    failures++;
  }
  gchar *written = NULL;
  if (g_file_get_contents(output, &written, NULL, NULL) && *written) {
    fprintf(stderr, "%s %d wrote:\n%s", what, argument, written);
    failures++;
  }
  g_free(written);
  CHECK(folder_is_empty(work));
  gchar *command = g_strdup_printf("rm -rf '%s' '%s'", work, output);
  CHECK(system(command) == 0);
  g_free(command);
}

/* Arena activates the driver and the user plays e2-e4. */
static void play_e4(void) {
  int from = log_count;
  p_DGTDLL_RegisterStableBoardFunc(on_stable);
  pVelTest_SetConnection(5, 0);
  p_DGTDLL_DisplayClockMessage("Arena");
  confirm(0);
  expect_window(1);
  user_move("e2", "e4");
  WAIT_LOG_FROM(from, line("StableBoard(%s)", after_e4));
}

static int exit_in_callback;
static void exiting_stable(const char *text) {
  record("StableBoard", text);
  if (exit_in_callback && strcmp(text, after_e4) == 0) host_exit();
}

/* A negative delay exits from inside the callback that reports the move. */
static void play_then_exit(int delay_ms) {
  exit_in_callback = delay_ms < 0;
  p_DGTDLL_RegisterStableBoardFunc(exiting_stable);
  register_common();
  pVelTest_SetConnection(5, 0);
  p_DGTDLL_DisplayClockMessage("Arena");
  confirm(0);
  expect_window(1);
  user_move("e2", "e4");
  if (exit_in_callback) {
    pump_for(5000);
    exit(1);
  }
  pump_for(delay_ms);
  host_exit();
}

static void session_exit_while_active(void) {
  for (int delay_ms = -15; delay_ms <= 150; delay_ms += 15)
    expect_clean_exit(play_then_exit, delay_ms, "exit after the move, ms (<0: in its callback)");
}

/* Tries with one random delay in each slice of [from_ms, to_ms). */
static void expect_clean_exits(void (*body)(int), int tries, int from_ms, int to_ms, const char *what) {
  for (int i = 0; i < tries; i++) {
    int span_ms = to_ms - from_ms;
    int slice_ms = from_ms + i * span_ms / tries, next_ms = from_ms + (i + 1) * span_ms / tries;
    expect_clean_exit(body, g_random_int_range(slice_ms, next_ms), what);
  }
}

/* What a second thread does to end the host after the delay: an exit of its own, or a signal. */
typedef void *(*Ending)(void *delay_ms);

static void *exit_after(void *delay_ms) {
  g_usleep((gulong)(intptr_t)delay_ms * 1000);
  host_exit();
}

static void end_from_thread_after(Ending ending, int delay_ms) {
  pthread_t ender;
  REQUIRE(pthread_create(&ender, NULL, ending, (void *)(intptr_t)delay_ms) == 0);
}

/* Stops and starts that touch nothing else, for longer than an exit may take: the status
 * callback starts the driver, which no activation follows. */
static void restart_until_exit(int pump_ms) {
  for (gint64 deadline = deadline_after(2 * EXIT_LIMIT_MS); g_get_monotonic_time() < deadline;) {
    p_DGTDLL_HideDialog();
    p_DGTDLL_RegisterStatusFunc(on_stable);
    pump_for(pump_ms);
  }
}

/* After a move the stopping worker waits 300 ms; a second thread ends the host while the host's
 * thread is in that stop, or in the starts and stops that follow it. */
static void stop_then(Ending ending, int delay_ms) {
  play_e4();
  end_from_thread_after(ending, delay_ms);
  restart_until_exit(20);
}

static void stop_then_exit_from_thread(int delay_ms) { stop_then(exit_after, delay_ms); }

/* Starts and stops in quick turns with the loop (or none) in between, the first 2 ms after a
 * second thread was made that ends the host before, during or among them. The library's load
 * work comes first: an exit racing the host's very first call into the library is not one during
 * a start or stop. */
static void restarts_then(Ending ending, int delay_ms, int pump_ms) {
  p_DGTDLL_UseFEN(0);
  end_from_thread_after(ending, delay_ms);
  pump_for(2);
  restart_until_exit(pump_ms);
}

static void restarts_then_exit_from_thread(int delay_ms) { restarts_then(exit_after, delay_ms, 1); }

static void session_exit_during_stop(void) {
  expect_clean_exits(stop_then_exit_from_thread, 16, 0, 800,
                     "exit from a thread, ms after the stop began");
  for (int i = 0; i < 8; i++)  /* the first ones before the first start or within it */
    expect_clean_exit(restarts_then_exit_from_thread, g_random_int_range(0, 1 << i),
                      "exit from a thread among restarts, ms");
}

/* A GUI forks to start an engine while the driver is active: the child's exec fails (or the child
 * runs code of its own) and it exits. The host plays on, stops or not, and exits itself.
 * Variant bit 0: exec first; bit 1: the host stops before its exit; bit 2: the child stops the
 * driver it was forked with and plays with a driver of its own. */
static void forked_child(int variant) {
  become_forked_child();
  if (variant & 1) {
    execl("/nonexistent/engine", "engine", (char *)NULL);
    exit(HOST_EXIT_CODE);
  }
  if (variant & 4) {
    p_DGTDLL_HideDialog();
    play_e4();
    exit(HOST_EXIT_CODE);
  }
  gchar *own = NULL;
  for (int i = 0; i < 1000; i++) {
    g_free(own);
    own = g_strdup_printf("work %d", i);
  }
  g_free(own);
  g_usleep((gulong)g_random_int_range(0, 20) * 1000);
  exit(HOST_EXIT_CODE);
}

static void fork_then_play_on(int variant) {
  play_e4();
  pump_for(g_random_int_range(0, 150));
  fflush(NULL);
  pid_t engine = fork();
  REQUIRE(engine >= 0);
  if (engine == 0) forked_child(variant);
  int status = 0;
  if (!wait_for_child(engine, EXIT_LIMIT_MS, &status)) {
    fprintf(stderr, "the forked child runs after %d ms\n", EXIT_LIMIT_MS);
    exit(1);
  }
  REQUIRE(exited_as_host(status));
  int from = log_count;
  user_move("e7", "e5");
  WAIT_LOG_FROM(from, line("StableBoard(%s)", after_e5));
  if (variant & 2) p_DGTDLL_HideDialog();
  host_exit();
}

static void session_exit_after_fork(void) {
  for (int variant = 0; variant < 8; variant++)
    expect_clean_exit(fork_then_play_on, variant % 4, "fork, then the host's exit; variant");
}

static void session_exit_after_fork_stop(void) {
  for (int i = 0; i < 4; i++)
    expect_clean_exit(fork_then_play_on, 4 | (i % 2) << 1, "fork, the child stops and plays; variant");
}

/* The host forks after the library's load work (it only asked for FEN texts), and the child plays
 * on the board and exits once the worker polls the board again: the worker the child started is
 * its own, for its exit to end or leave safe, though the load work was its parent's. */
static void session_exit_of_forked_user(void) {
  p_DGTDLL_UseFEN(0);
  expect_clean_exits(play_then_exit, 4, 400, 800,
                     "load work in the parent, the child's exit ms after the move");
}

/* ---- forks from a second thread ----
 * The forker is a second thread of the host that forks when the host's thread asks it to, while
 * the host's thread waits inside something for the fork to be made. The child runs its body and
 * exits; the forker waits for it, without the loop, and keeps what became of it. */
static pthread_mutex_t forker_lock = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t forker_signal = PTHREAD_COND_INITIALIZER;
static struct {
  pthread_t thread;
  void (*child)(void);
  int asked, forked, ended, status;
} forker;

static void *forker_main(void *unused) {
  (void)unused;
  pthread_mutex_lock(&forker_lock);
  while (!forker.asked) pthread_cond_wait(&forker_signal, &forker_lock);
  pthread_mutex_unlock(&forker_lock);
  pid_t child = fork();
  if (child == 0) {
    become_forked_child();
    forker.child();
    _exit(1);
  }
  pthread_mutex_lock(&forker_lock);
  forker.forked = 1;
  pthread_cond_broadcast(&forker_signal);
  pthread_mutex_unlock(&forker_lock);
  if (child > 0) forker.ended = wait_without_loop(child, EXIT_LIMIT_MS, &forker.status);
  return NULL;
}

static void start_forker(void (*child)(void)) {
  forker.child = child;
  fflush(NULL);
  REQUIRE(pthread_create(&forker.thread, NULL, forker_main, NULL) == 0);
}

/* On the host's thread, wherever it is: asks for the fork and waits until it is made. */
static void fork_from_forker_now(void) {
  pthread_mutex_lock(&forker_lock);
  forker.asked = 1;
  pthread_cond_broadcast(&forker_signal);
  while (!forker.forked) pthread_cond_wait(&forker_signal, &forker_lock);
  pthread_mutex_unlock(&forker_lock);
}

static void expect_forked_child_exited(const char *what) {
  REQUIRE(pthread_join(forker.thread, NULL) == 0);
  if (!forker.ended) {
    fprintf(stderr, "%s: the child runs %d ms after the fork\n", what, EXIT_LIMIT_MS);
    exit(1);
  }
  if (!exited_as_host(forker.status)) {
    fprintf(stderr, "%s: the child's status 0x%x\n", what, forker.status);
    exit(1);
  }
}

/* The library's load work under way on the host's thread when the forker forks: the child does
 * the load work anew on its first call, forks in its turn and plays with a driver of its own. */
static void load_fork_and_play(void) {
  p_DGTDLL_UseFEN(0);
  pid_t grandchild = fork();
  if (grandchild == 0) _exit(HOST_EXIT_CODE);
  int status = 0;
  if (grandchild < 0 || !wait_without_loop(grandchild, EXIT_LIMIT_MS, &status)) exit(1);
  play_e4();
  exit(HOST_EXIT_CODE);
}

static void fork_during_load_work(void) {
  start_forker(load_fork_and_play);
  pVelTest_DuringLoadWork(fork_from_forker_now);
  p_DGTDLL_UseFEN(0);
  expect_forked_child_exited("a fork during the load work");
  play_e4();
  host_exit();
}

/* A signal interrupts the load work and its handler exits; the host's exit cleanup stops the
 * driver on the thread that is still inside the load work. */
static void catch_ending_signals(void);
static void hide_dialog_at_exit(void);
static void end_driver_at_exit(void);
static void interrupt_load_work(void) { raise(SIGINT); }

static void signal_during_load_work(void (*cleanup)(void)) {
  REQUIRE(atexit(cleanup) == 0);
  catch_ending_signals();
  pVelTest_DuringLoadWork(interrupt_load_work);
  p_DGTDLL_UseFEN(0);
  exit(1);  /* the handler has exited */
}

static void signal_then_hide_dialog(void) { signal_during_load_work(hide_dialog_at_exit); }
static void signal_then_end_driver(void) { signal_during_load_work(end_driver_at_exit); }

static const struct {
  const char *what;
  void (*run)(void);
} load_work_interruptions[] = {
    {"a fork from a second thread during the load work; case", fork_during_load_work},
    {"a signal during the load work, HideDialog at exit; case", signal_then_hide_dialog},
    {"a signal during the load work, Exit at exit; case", signal_then_end_driver},
};

static void interrupt_load_work_then_exit(int index) { load_work_interruptions[index].run(); }

static void session_exit_during_load(void) {
  for (int i = 0; i < (int)(sizeof load_work_interruptions / sizeof load_work_interruptions[0]); i++)
    expect_clean_exit(interrupt_load_work_then_exit, i, load_work_interruptions[i].what);
}

/* A child forked by a second thread stops the driver it was forked with and exits. The host's
 * thread, when the fork is made, holds the lock of the loop's context: glib asks a source for
 * its callback under it. Or it starts and stops the driver while the forker forks now and then. */
static void stop_and_exit(void) {
  p_DGTDLL_HideDialog();
  exit(HOST_EXIT_CODE);
}

static void callback_ref(gpointer data) { (void)data; }
static gboolean source_done(gpointer data) {
  *(int *)data = 1;
  return G_SOURCE_REMOVE;
}
static void callback_get(gpointer data, GSource *source, GSourceFunc *function, gpointer *argument) {
  (void)source;
  fork_from_forker_now();
  *function = source_done;
  *argument = data;
}
static GSourceCallbackFuncs forking_callback = {callback_ref, callback_ref, callback_get};

static void fork_while_loop_locked(void) {
  static int ran;
  GSource *source = g_idle_source_new();
  g_source_set_callback_indirect(source, &ran, &forking_callback);
  g_source_attach(source, NULL);
  g_source_unref(source);
  REQUIRE(PUMP_UNTIL(ran, 5000));
}

#define STRESS_FORKS 16
static int stress_failures;
static atomic_int stress_done;
static void *fork_now_and_then(void *unused) {
  (void)unused;
  for (int i = 0; i < STRESS_FORKS; i++) {
    g_usleep((gulong)g_random_int_range(1, 6) * 1000);
    pid_t child = fork();
    if (child == 0) {
      become_forked_child();
      linger_ms = 0;
      stop_and_exit();
    }
    int status = 0;
    if (child < 0 || !wait_without_loop(child, EXIT_LIMIT_MS, &status) || !exited_as_host(status))
      stress_failures++;
  }
  stress_done = 1;
  return NULL;
}

static void fork_among_restarts(void) {
  pthread_t thread;
  fflush(NULL);
  REQUIRE(pthread_create(&thread, NULL, fork_now_and_then, NULL) == 0);
  while (!stress_done) {
    p_DGTDLL_HideDialog();
    p_DGTDLL_RegisterStatusFunc(on_stable);
    pump_for(g_random_int_range(0, 3));
  }
  REQUIRE(pthread_join(thread, NULL) == 0);
  if (stress_failures) {
    fprintf(stderr, "%d of %d children forked among restarts did not end with their code\n",
            stress_failures, STRESS_FORKS);
    exit(1);
  }
}

/* Each host plays on after its children, then exits. */
static void fork_while_loop_locked_then_exit(int unused) {
  (void)unused;
  play_e4();
  start_forker(stop_and_exit);
  fork_while_loop_locked();
  expect_forked_child_exited("a fork while the loop's context is locked");
  int from = log_count;
  user_move("e7", "e5");
  WAIT_LOG_FROM(from, line("StableBoard(%s)", after_e5));
  host_exit();
}

static void fork_among_restarts_then_exit(int unused) {
  (void)unused;
  play_e4();
  fork_among_restarts();
  play_e4();  /* a fresh start: the restarts left the driver unactivated */
  host_exit();
}

static void session_exit_after_fork_from_thread(void) {
  expect_clean_exit(fork_while_loop_locked_then_exit, 0, "a child forked by a second thread stops, the loop locked; case");
  expect_clean_exit(fork_among_restarts_then_exit, 0, "children forked by a second thread stop among restarts; case");
}

/* ---- exits in the host's own cleanup ----
 * A host registers its cleanup before its first call into the library, so the cleanup runs after
 * anything the library registers for the exit once it is used; the cleanup stops the driver. */
static void hide_dialog_at_exit(void) { p_DGTDLL_HideDialog(); }
static void end_driver_at_exit(void) { p_DGTDLL_Exit(); }
static void load_only(void) { p_DGTDLL_UseFEN(0); }
/* A start after the exit has begun: the process ends with the new worker running. */
static void start_at_exit(void) {
  p_DGTDLL_RegisterStableBoardFunc(on_stable);
  p_DGTDLL_DisplayClockMessage("Arena");
  if (!PUMP_UNTIL(pVelTest_WorkerRunning(), 5000)) _exit(1);
}

static const struct {
  const char *what;
  void (*start)(void);
  void (*cleanup)(void);
  int shown;  /* the window after the start */
} cleanups[] = {
    {"Arena after e2-e4, HideDialog at exit; case", play_e4, hide_dialog_at_exit, 1},
    {"loaded, never started, HideDialog at exit; case", load_only, hide_dialog_at_exit, 0},
    {"Fritz active, Exit at exit; case", activate_kind4, end_driver_at_exit, 1},
    {"loaded, never started, Arena starts it at exit; case", load_only, start_at_exit, 0},
};

static void cleanup_then_exit(int index) {
  REQUIRE(atexit(cleanups[index].cleanup) == 0);
  cleanups[index].start();
  expect_window(cleanups[index].shown);
  host_exit();
}

/* The C++ host of cxx_exit_host.cpp on this library copy, announcing its exit on our pipe. */
static void run_cxx_host(int variant) {
  char library_copy[4096], announcement[16], played[16];
  snprintf(library_copy, sizeof library_copy, "%s/libvel-QEL.so", library_folder);
  snprintf(announcement, sizeof announcement, "%d", exit_announcement);
  snprintf(played, sizeof played, "%d", variant);
  execl(CXX_EXIT_HOST, "cxx_exit_host", library_copy, announcement, played, (char *)NULL);
  _exit(1);
}

static void session_exit_in_cleanup(void) {
  for (int i = 0; i < (int)(sizeof cleanups / sizeof cleanups[0]); i++)
    expect_clean_exit(cleanup_then_exit, i, cleanups[i].what);
  for (int variant = 0; variant < 2; variant++)
    expect_clean_exit(run_cxx_host, variant, "a C++ host's global stops the driver after main; played");
}

/* ---- other ends ----
 * quick_exit runs no exit handlers and no destructors; after a dlclose the library stays mapped,
 * its worker and timer going on, until the exit. */
_Noreturn static void host_quick_exit(void) {
  announce_exit();
  quick_exit(HOST_EXIT_CODE);
}

_Noreturn static void unload_then_exit(void) {
  CHECK(dlclose(library) == 0);
  pump_for(100);
  host_exit();
}

static const struct {
  const char *what;
  void (*end)(void);
} other_ends[] = {
    {"Arena after e2-e4, quick_exit; case", host_quick_exit},
    {"Arena after e2-e4, dlclose, then exit; case", unload_then_exit},
};

static void play_then_end(int index) {
  play_e4();
  other_ends[index].end();
}

static void session_exit_quick_or_unloaded(void) {
  for (int i = 0; i < (int)(sizeof other_ends / sizeof other_ends[0]); i++)
    expect_clean_exit(play_then_end, i, other_ends[i].what);
}

/* ---- exits from a signal handler ----
 * Hosts that end on SIGINT or SIGTERM call exit() from the handler, on whichever thread it runs. */
static void exit_on_signal(int number) {
  (void)number;
  host_exit();
}

static void catch_ending_signals(void) {
  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_handler = exit_on_signal;
  sigemptyset(&action.sa_mask);
  REQUIRE(sigaction(SIGINT, &action, NULL) == 0 && sigaction(SIGTERM, &action, NULL) == 0);
}

/* The signal to the host's thread: its handler's exit runs on a thread that may be inside a start
 * or a stop of its own. */
static void *interrupt_host_after(void *delay_ms) {
  g_usleep((gulong)(intptr_t)delay_ms * 1000);
  pthread_kill(host_thread, SIGINT);
  return NULL;
}

static void stop_then_interrupt_host(int delay_ms) {
  interrupted_host = 1;
  stop_then(interrupt_host_after, delay_ms);
}

static void restarts_then_interrupt_host(int delay_ms) {
  interrupted_host = 1;
  restarts_then(interrupt_host_after, delay_ms, 0);
}

static void session_exit_on_signal(void) {
  catch_ending_signals();
  expect_clean_exits(stop_then_interrupt_host, 3, 0, 280,
                     "a signal to the host's thread, ms after the stop began");
  expect_clean_exits(restarts_then_interrupt_host, 3, 3, 200,
                     "a signal to the host's thread among restarts, ms");
}

/* A signal to the process goes to a thread that does not block it. The host's thread blocks it
 * once the first worker runs, and so does the sender, made after that, until 100 ms after it
 * sent the signal: till then only a worker that leaves it unblocked can take it, while the host's
 * thread stops that worker and joins it. A worker that blocks it leaves it to the sender. */
#define SENDER_BLOCKS_MS 100
static void block_termination(int how) {
  sigset_t termination;
  sigemptyset(&termination);
  sigaddset(&termination, SIGTERM);
  REQUIRE(pthread_sigmask(how, &termination, NULL) == 0);
}

static void *signal_process_after(void *delay_ms) {
  g_usleep((gulong)(intptr_t)delay_ms * 1000);
  kill(getpid(), SIGTERM);
  g_usleep(SENDER_BLOCKS_MS * 1000);
  block_termination(SIG_UNBLOCK);
  return NULL;
}

static void stop_then_signal_process(int delay_ms) {
  play_e4();
  block_termination(SIG_BLOCK);
  end_from_thread_after(signal_process_after, delay_ms);
  restart_until_exit(20);
}

static void session_exit_on_process_signal(void) {
  catch_ending_signals();
  expect_clean_exits(stop_then_signal_process, 4, 10, 280,
                     "a signal to the process, ms after the stop began");
}

/* A host that takes SIGTERM with sigwait on a thread of its own blocks it on its other threads;
 * here it does so once the driver's worker runs, as a GUI that sets up its signals after loading
 * its plugins. The worker must block it too, or the signal ends the process there. */
static void *await_termination(void *unused) {
  (void)unused;
  sigset_t termination;
  sigemptyset(&termination);
  sigaddset(&termination, SIGTERM);
  int number = 0;
  if (sigwait(&termination, &number) == 0) host_exit();
  return NULL;
}

static void signal_awaited_by_thread(int delay_ms) {
  play_e4();
  block_termination(SIG_BLOCK);
  pthread_t waiter;
  REQUIRE(pthread_create(&waiter, NULL, await_termination, NULL) == 0);
  pump_for(delay_ms);
  kill(getpid(), SIGTERM);
  pump_for(2 * EXIT_LIMIT_MS);
  exit(1);
}

static void session_exit_on_awaited_signal(void) {
  expect_clean_exits(signal_awaited_by_thread, 3, 0, 300, "SIGTERM taken by a sigwait thread, ms after the move");
}

/* ---- an exit while the window draws ----
 * The window goes on drawing the Board page on the host's thread, as each move of the user makes
 * it do, while a second thread exits. The exit's end is slowed after the library's destructors,
 * so the draws go on past them. Only the GTK window draws. */
#define SLOW_EXIT_MS 700
static void draw_while_exiting(int delay_ms) {
  play_e4();
  linger_ms = SLOW_EXIT_MS;
  end_from_thread_after(exit_after, delay_ms);
  for (int i = 0; i < 1000; i++) {
    pVelTest_RedrawBoard();
    pump_for(20);
  }
  exit(1);
}

static void session_exit_while_drawing(void) {
  expect_clean_exits(draw_while_exiting, 4, 0, 200,
                     "exit from a thread while the window draws, ms after the move");
}

struct Session {
  const char *name;
  void (*run)(void);
  int hooks;
  const char *settings;
};

static const struct Session sessions[] = {
    {"exports", session_exports, 0, NULL},
    {"kind0", session_kind0, 1, NULL},
    {"kind1", session_kind1, 1, NULL},
    {"kind2", session_kind2, 1, NULL},
    {"kind3", session_kind3, 1, NULL},
    {"kind4", session_kind4, 1, NULL},
    {"kind5", session_kind5, 1, NULL},
    {"connection", session_connection, 1, "[QEL setup]\r\nFails=1\r\nTime=1\r\nWrong=2\r\n"},
    {"stop-in-callback", session_stop_in_callback, 1, NULL},
    {"exit-while-active", session_exit_while_active, 1, NULL},
    {"exit-during-stop", session_exit_during_stop, 1, NULL},
    {"exit-after-fork", session_exit_after_fork, 1, NULL},
    {"exit-after-fork-stop", session_exit_after_fork_stop, 1, NULL},
    {"exit-of-forked-user", session_exit_of_forked_user, 1, NULL},
    {"exit-in-cleanup", session_exit_in_cleanup, 1, NULL},
    {"exit-quick-or-unloaded", session_exit_quick_or_unloaded, 1, NULL},
    {"exit-on-signal", session_exit_on_signal, 1, NULL},
    {"exit-on-process-signal", session_exit_on_process_signal, 1, NULL},
    {"exit-while-drawing", session_exit_while_drawing, 1, NULL},
    {"exit-during-load", session_exit_during_load, 1, NULL},
    {"exit-after-fork-from-thread", session_exit_after_fork_from_thread, 1, NULL},
    {"exit-on-awaited-signal", session_exit_on_awaited_signal, 1, NULL},
};

/* ---- set-up ---- */

static void copy_file(const char *from, const char *to) {
  gchar *contents;
  gsize length;
  REQUIRE(g_file_get_contents(from, &contents, &length, NULL));
  REQUIRE(g_file_set_contents(to, contents, (gssize)length, NULL));
  g_free(contents);
}

int main(int argc, char **argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: %s LIBRARY SESSION\n", argv[0]);
    return 2;
  }
  const struct Session *session = NULL;
  for (size_t i = 0; i < sizeof sessions / sizeof sessions[0]; i++)
    if (strcmp(sessions[i].name, argv[2]) == 0) session = &sessions[i];
  if (!session) {
    fprintf(stderr, "unknown session %s\n", argv[2]);
    return 2;
  }
  host_thread = pthread_self();

  gchar *folder = g_dir_make_tmp("velqel-host-XXXXXX", NULL);
  REQUIRE(folder != NULL);
  library_folder = folder;
  gchar *copy = g_build_filename(folder, "libvel-QEL.so", NULL);
  copy_file(argv[1], copy);
  if (session->settings) {
    gchar *ini = g_build_filename(folder, "QEL_DLL.ini", NULL);
    REQUIRE(g_file_set_contents(ini, session->settings, -1, NULL));
    g_free(ini);
  }

  atexit(linger);
  library = dlopen(copy, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    fprintf(stderr, "dlopen: %s\n", dlerror());
    return 1;
  }
  RESOLVE(_DGTDLL_GetVersion, 1);
  RESOLVE(_DGTDLL_GetWxWidgetsVersion, 1);
  RESOLVE(_DGTDLL_Init, 1);
  RESOLVE(_DGTDLL_Exit, 1);
  RESOLVE(_DGTDLL_ShowDialog, 1);
  RESOLVE(_DGTDLL_HideDialog, 1);
  RESOLVE(_DGTDLL_WritePosition, 1);
  RESOLVE(_DGTDLL_DisplayClockMessage, 1);
  RESOLVE(_DGTDLL_SetNRun, 1);
  RESOLVE(_DGTDLL_UseFEN, 1);
  RESOLVE(_DGTDLL_RegisterScanFunc, 1);
  RESOLVE(_DGTDLL_RegisterStableBoardFunc, 1);
  RESOLVE(_DGTDLL_RegisterWhiteMoveInputFunc, 1);
  RESOLVE(_DGTDLL_RegisterBlackMoveInputFunc, 1);
  RESOLVE(_DGTDLL_RegisterWhiteTakebackFunc, 1);
  RESOLVE(_DGTDLL_RegisterBlackTakebackFunc, 1);
  RESOLVE(_DGTDLL_RegisterNewGameFunc, 1);
  RESOLVE(_DGTDLL_RegisterWClockFunc, 1);
  RESOLVE(_DGTDLL_RegisterBClockFunc, 1);
  RESOLVE(_DGTDLL_RegisterStartSetupFunc, 1);
  RESOLVE(_DGTDLL_RegisterStopSetupWTMFunc, 1);
  RESOLVE(_DGTDLL_RegisterStopSetupBTMFunc, 1);
  RESOLVE(_DGTDLL_RegisterStatusFunc, 1);
  RESOLVE(_DGTDLL_RegisterBlackMoveNowFunc, 1);
  RESOLVE(_DGTDLL_RegisterWhiteMoveNowFunc, 1);
  RESOLVE(_DGTDLL_RegisterResultFunc, 1);
  RESOLVE(_DGTDLL_RegisterGameTypeChangedFunc, 1);
  RESOLVE(_DGTDLL_RegisterAllowTakebacksChangedFunc, 1);
  RESOLVE(_DGTDLL_RegisterMagicPieceFunc, 1);
  RESOLVE(_DGTDLL_WriteCOMPort, 1);
  RESOLVE(_DGTDLL_WriteCOMPortString, 1);
  RESOLVE(_DGTDLL_PlayWhiteMove, 1);
  RESOLVE(_DGTDLL_PlayBlackMove, 1);
  RESOLVE(_DGTDLL_WriteDebug, 1);
  RESOLVE(_DGTDLL_EndDisplay, 1);
  RESOLVE(_DGTDLL_ClockMode, 1);
  RESOLVE(_DGTDLL_SetAutoRotation, 1);
  RESOLVE(_DGTDLL_UseSAN, 1);
  RESOLVE(_DGTDLL_SetGameType, 1);
  RESOLVE(_DGTDLL_AllowTakebacks, 1);
  RESOLVE(VelTest_Board, session->hooks);
  RESOLVE(VelTest_PublishBoard, session->hooks);
  RESOLVE(VelTest_PositionOk, session->hooks);
  RESOLVE(VelTest_PositionSkip, session->hooks);
  RESOLVE(VelTest_ConfigSave, session->hooks);
  RESOLVE(VelTest_ConnectionDoneRelease, session->hooks);
  RESOLVE(VelTest_WindowState, session->hooks);
  RESOLVE(VelTest_WindowVisible, session->hooks);
  RESOLVE(VelTest_Marks, session->hooks);
  RESOLVE(VelTest_SetConnection, session->hooks);
  RESOLVE(VelTest_Connected, session->hooks);
  RESOLVE(VelTest_RedrawBoard, session->hooks);
  RESOLVE(VelTest_OnScreen, session->hooks);
  RESOLVE(VelTest_WorkerRunning, session->hooks);
  RESOLVE(VelTest_DuringLoadWork, session->hooks);

  session->run();
  CHECK(foreign_calls == 0);

  gchar *settings_file = g_build_filename(folder, "QEL_DLL.ini", NULL);
  g_unlink(settings_file);
  g_unlink(copy);
  g_rmdir(folder);
  g_free(settings_file);
  g_free(copy);
  g_free(folder);
  if (failures) dump_log();
  return failures ? 1 : 0;
}
