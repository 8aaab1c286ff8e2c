/* What the test host's library exports beyond the 40 functions: the user's side of the window
 * (the board and the buttons), which a host without a display cannot reach otherwise. Only the
 * test build of the library has these; the real one exports the 40 functions alone. */
#ifndef VELQEL_TEST_HOOKS_H
#define VELQEL_TEST_HOOKS_H

#ifdef __cplusplus
extern "C" {
#endif

/* The user's board (64 characters) as the worker last set it up, and publishing a new one. */
const char *VelTest_Board(void);
void VelTest_PublishBoard(const char *board);
/* The Position page's OK (0 released, 1 refused while connected, 2 refused, not connected). */
int VelTest_PositionOk(void);
void VelTest_PositionSkip(void);
/* The Config page's Save with the values as they stand: 1 when a connection attempt follows. */
int VelTest_ConfigSave(void);
/* What the window does on a connection done in state 5 or 6. */
void VelTest_ConnectionDoneRelease(void);
/* The state last shown (-1 none), whether the window is shown, the scan marks. The GTK window
 * tells its state by its current page alone (the Position page's states read as 0), and none
 * while it is hidden. */
int VelTest_WindowState(void);
int VelTest_WindowVisible(void);
const char *VelTest_Marks(void);
/* The GTK window draws the Board page's board again on the loop's next frame. */
void VelTest_RedrawBoard(void);
/* -1 when the driver has no GTK window (headless), else whether the GTK window is mapped. */
int VelTest_OnScreen(void);
/* Whether a worker runs. */
int VelTest_WorkerRunning(void);
/* Calls probe on the thread doing the library's load work, in the midst of it, once (it is set
 * before the first export). */
void VelTest_DuringLoadWork(void (*probe)(void));
/* Connection attempts of ms milliseconds, fails of them failing (before the board is active). */
void VelTest_SetConnection(int ms, int fails);
int VelTest_Connected(void);

#ifdef __cplusplus
}
#endif

#endif
