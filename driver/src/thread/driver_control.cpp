#include "thread/driver_control.h"

#include <pthread.h>

#include <memory>
#include <mutex>
#include <vector>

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
// Never destroyed, as all the driver's state: the worker, the window and a host's exit handler may
// still use it while the process exits, so exit frees nothing and stops nothing.
TBoardPos& StartPos = *new TBoardPos;
bool FirstStart = true;
std::atomic<uint32_t> StopGeneration{0};
TSyncLoop SyncLoop;

namespace {

constexpr size_t worker_stack_bytes = 4 * 1024 * 1024;
constexpr unsigned sync_interval_ms = 100;

// The worker of the current start. It belongs to the process that started it: a forked child
// finds its parent's worker in its copy of memory, with no thread behind it.
struct CurrentWorker {
  std::shared_ptr<AThread> worker;  // host thread
  ThreadHandle* thread = nullptr;   // host thread
  // The parents' workers that forked children found: never touched again and never destroyed,
  // since their copied condition variables count waiting threads that do not exist here.
  std::vector<std::shared_ptr<AThread>> parents;
};
CurrentWorker& current = *new CurrentWorker;

ScreenSize screen_size() {
  ScreenMetrics metrics = Ports.window->metrics();
  return {metrics.screen_width, metrics.screen_height, metrics.window_width, metrics.window_height};
}

void run_worker(void* worker) { static_cast<AThread*>(worker)->Execute(); }

std::atomic<bool> fork_handlers_registered{false};

// A fork copies the locks as they are: it waits until no thread holds them, so the child's copies
// are free.
void before_fork() {
  HoldSettingsSaves();
  DriverLock.lock();
}

void after_fork_in_parent() {
  DriverLock.unlock();
  ReleaseSettingsSaves();
}

// The child has no worker, no timer and no window of its own: nothing in it is started until it
// starts the driver itself, and nothing of its parent's is touched.
void after_fork_in_child() {
  fork_handlers_registered = true;
  DriverLock.unlock();
  ReleaseSettingsSaves();
  RenewWakeSignal();
  SyncLoop.Forget();
  if (Ports.forked_window) Ports.window = Ports.forked_window;
  if (current.worker) current.parents.push_back(std::move(current.worker));
  ForgetThread(current.thread);
  current.thread = nullptr;
  WorkerRunning = false;
  DriverStarted = false;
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

void TSyncLoop::Forget() {
  if (running_ && Ports.timer) Ports.timer->forget();
  running_ = false;
}

void TSyncLoop::OnTimer() {
  if (!WorkerRunning) return;
  std::shared_ptr<AThread> worker = current.worker;  // kept alive through a stop inside the call
  if (worker) worker->Gate().RunPending([&] { worker->DispatchSync(); });
}

void RegisterForkHandlers() {
  if (fork_handlers_registered) return;
  pthread_atfork(before_fork, after_fork_in_parent, after_fork_in_child);
  fork_handlers_registered = true;
}

void LibraryMainBlock() {
  StartPos = ParsePos(StartBoardText);
  Ports.window->build();
  double dpi = Ports.window->metrics().dpi;
  ScreenIs96Dpi = dpi == 96.0 || dpi <= 0;
  DpiScale = ScreenIs96Dpi ? 1.0 : dpi / 96.0;
}

void StartDriver() {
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
