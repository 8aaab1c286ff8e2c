#include "thread/driver_control.h"

#include <cstdlib>
#include <memory>
#include <mutex>

#include "sync/sync_ring.h"
#include "thread/board_exports.h"
#include "thread/device.h"
#include "thread/host_queue.h"
#include "thread/host_state.h"
#include "thread/platform.h"
#include "thread/ports.h"
#include "thread/settings.h"
#include "thread/settings_folder.h"
#include "thread/worker.h"

DriverPorts Ports;
TBoardPos StartPos;
bool FirstStart = true;
std::atomic<uint32_t> StopGeneration{0};
TSyncLoop SyncLoop;

namespace {

constexpr size_t worker_stack_bytes = 4 * 1024 * 1024;
constexpr unsigned sync_interval_ms = 100;

// The worker of the current start, which the stop (on the host's thread) and the exit hook (on
// whichever thread calls exit) may both end. `control` is held through the load work and every
// start and stop, and the hook takes it for good: so the worker is joined once, by whoever holds
// `control` while `thread` is set; the hook waits for a start or stop under way; and a start or
// stop called after the hook blocks until the process is gone. Never destroyed, so that such a
// blocked call and the timer's tick still find it, and so that the exit of a forked child, which
// has no worker, leaves the parent's alone: its copied condition variables count the parent's
// waiting worker, and destroying them would never return.
struct CurrentWorker {
  std::mutex control;
  std::shared_ptr<AThread> worker;   // written under control, on the host's thread
  ThreadHandle* thread = nullptr;    // control
  std::atomic<uint64_t> process{0};  // the process that did the load work
};
CurrentWorker& current = *new CurrentWorker;

ScreenSize screen_size() {
  ScreenMetrics metrics = Ports.window->metrics();
  return {metrics.screen_width, metrics.screen_height, metrics.window_width, metrics.window_height};
}

void run_worker(void* worker) { static_cast<AThread*>(worker)->Execute(); }

// A host may end its process with the driver active. exit() then destroys the statics the worker
// uses (the rings, the texts) while it still runs, so the worker is ended first. Registered by the
// load work, after the library's statics were built and before any start, it runs before their
// destructors. It touches no window and no file: the process is going anyway.
void end_worker_at_exit() {
  if (current.process != ProcessId()) return;  // a forked child: the worker is the parent's
  current.control.lock();                      // never released
  if (!current.thread) return;
  current.worker->TerminateForExit();
  JoinThread(current.thread);
  current.thread = nullptr;
}

}  // namespace

void TSyncLoop::Start() {
  running_ = true;
  Ports.timer->start(sync_interval_ms, [this] { OnTimer(); });
}

void TSyncLoop::Stop() {
  Ports.timer->stop();
  running_ = false;
}

void TSyncLoop::OnTimer() {
  if (!WorkerRunning) return;
  std::shared_ptr<AThread> worker = current.worker;  // kept alive through a stop inside the call
  if (worker) worker->Gate().RunPending([&] { worker->DispatchSync(); });
}

void LibraryMainBlock() {
  std::lock_guard control(current.control);
  current.process = ProcessId();
  static const bool exit_hook = std::atexit(end_worker_at_exit) == 0;
  (void)exit_hook;
  StartPos = ParsePos(StartBoardText);
  Ports.window->build();
  double dpi = Ports.window->metrics().dpi;
  ScreenIs96Dpi = dpi == 96.0 || dpi <= 0;
  DpiScale = ScreenIs96Dpi ? 1.0 : dpi / 96.0;
}

void StartDriver() {
  std::lock_guard control(current.control);

  // Step 1. Folders.
  SettleFolders(Ports.platform->module_path());

  // Step 2. The one-time work of a first start.
  if (FirstStart) {
    Ports.window->create_pictures();
    LoadSettings(screen_size());
    {
      std::lock_guard lock(DriverLock);
      ConnFlags = 0;
    }
    StartPos = ParsePos(StartBoardText);
    FormModel.Flipped = false;
    FormModel.SetupFlipped = false;
    FormModel.DriverActive = true;
    FormModel.WindowUp = true;
    Ports.window->set_about("DLL Driver for QEL", "1.2.1", "October 2026");
    FirstStart = false;
  }

  // Step 3. The window searches for the board.
  ShowWindowState(std::nullopt, 's', 6);

  // Steps 4 and 5. Shared state and both rings; no worker runs now.
  {
    std::lock_guard lock(DriverLock);
    ResetDevice(Device);
    ResetClocks(Clocks);
    ResetQueue();
    LastPos = EmptyPos();
    FillDots(PhysicalBoard);
    FillDots(PublishedMarks);
  }
  LastQueuedKind = 0;
  FillDots(ScanMarks);
  FillDots(ScannedBoard);
  ResetSyncQueue();

  // Step 6. A new worker.
  auto worker = std::make_shared<AThread>();
  worker->Pos = StartPos;
  current.worker = worker;
  current.thread = StartThread(worker_stack_bytes, run_worker, worker.get());
  if (!current.thread) {
    current.worker.reset();
    DriverStarted = false;
    return;
  }

  // Step 7.
  SyncLoop.Start();
}

void StopDriver() {
  std::lock_guard control(current.control);

  // Step 1.
  {
    std::lock_guard lock(DriverLock);
    WaitingForOk = false;
    BoardActive = false;
  }
  ++StopGeneration;
  Ports.window->hide();

  // Step 2.
  if (SyncLoop.Running()) SyncLoop.Stop();

  // Step 3. The worker gives up any synchronised call and ends its body.
  if (current.thread) {
    current.worker->Terminate();
    JoinThread(current.thread);
    current.thread = nullptr;
    current.worker.reset();
  }

  // Step 4. The hosts that end their use of the library with a stop.
  int32_t kind = HostKind;
  if (kind == 0 || kind == 4) {
    FormModel.DriverActive = false;
    FormModel.WindowUp = false;
    Ports.window->close();
    if (!FirstStart) Ports.window->release_pictures();
    FirstStart = true;
  }

  // Step 5.
  ClearCallbacks();
}

void LazyStart() {
  if (DriverStarted) return;
  DriverStarted = true;
  StartDriver();
}
