#include "platform.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace {

// Our own input buffer: bytes read from the descriptor but not yet handed out as lines.
// The probe counts them, because poll and FIONREAD cannot see them.
char input_buffer[65536];
int input_begin = 0;
int input_end = 0;
bool input_ended = false;

enum class input_kind { unknown, console, pipe, other };
input_kind stdin_kind = input_kind::unknown;

bool fill_input_buffer() {
  if (input_ended) return false;
  for (;;) {
    ssize_t n = read(STDIN_FILENO, input_buffer, sizeof input_buffer);
    if (n > 0) {
      input_begin = 0;
      input_end = static_cast<int>(n);
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    input_ended = true;  // end of input, or an error that would only repeat
    return false;
  }
}

input_kind probe_stdin() {
  if (isatty(STDIN_FILENO)) return input_kind::console;
  struct stat st {};
  if (fstat(STDIN_FILENO, &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)))
    return input_kind::pipe;
  return input_kind::other;
}

}  // namespace

void init_stdio() {
  setvbuf(stdout, nullptr, _IONBF, 0);
  std::signal(SIGPIPE, SIG_IGN);
}

int read_input(char* buffer, int size) {
  int length = 0;
  while (length < size - 1) {
    if (input_begin == input_end && !fill_input_buffer()) break;
    char c = input_buffer[input_begin++];
    buffer[length++] = c;
    if (c == '\n') break;
  }
  buffer[length] = '\0';
  return length > 0 ? 1 : 0;
}

int input_available() {
  if (input_end > input_begin) return input_end - input_begin;
  if (input_ended) return 1;
  if (stdin_kind == input_kind::unknown) stdin_kind = probe_stdin();
  if (stdin_kind == input_kind::other) return 1;  // a file or device always counts as waiting

  pollfd pfd{STDIN_FILENO, POLLIN, 0};
  if (poll(&pfd, 1, 0) < 0) return errno == EINTR ? 0 : 1;
  if (pfd.revents & (POLLERR | POLLNVAL)) return 1;
  int waiting = 0;
  if (ioctl(STDIN_FILENO, FIONREAD, &waiting) < 0) return 1;
  if (waiting > 0) return waiting;
  // Readable with nothing to read, or hung up: the writer has gone (a socket may only have shut
  // its sending side), and the next read meets the end.
  if (pfd.revents & (POLLIN | POLLHUP)) return 1;
  return 0;
}

void write_output(const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = write(STDOUT_FILENO, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

std::int64_t now_ms() {
  static const auto origin = std::chrono::steady_clock::now();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                origin)
      .count();
}

void sleep_ms(std::int64_t ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::int64_t time_of_day_seconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

namespace {

constexpr std::size_t HUGE_PAGE_BYTES = std::size_t{2} << 20;

std::size_t whole_huge_pages(std::size_t bytes) { return (bytes + HUGE_PAGE_BYTES - 1) & ~(HUGE_PAGE_BYTES - 1); }

// A mapping one huge page longer than needed, cut down to the aligned part; the advice is
// only a wish, and the memory works the same without it.
void* map_aligned(std::size_t size) {
  void* mapped = mmap(nullptr, size + HUGE_PAGE_BYTES, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  const auto first = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t start = (first + HUGE_PAGE_BYTES - 1) & ~std::uintptr_t{HUGE_PAGE_BYTES - 1};
  if (start > first) munmap(mapped, start - first);
  if (const std::size_t tail = first + HUGE_PAGE_BYTES - start; tail > 0)
    munmap(reinterpret_cast<void*>(start + size), tail);
  madvise(reinterpret_cast<void*>(start), size, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(start);
}

// A write to every page makes the system back it now (a huge page at the first write into it);
// a read would only map the shared zero page.
void make_resident(void* block, std::size_t size) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  volatile char* bytes = static_cast<char*>(block);
  for (std::size_t at = 0; at < size; at += page) bytes[at] = 0;
}

}  // namespace

void* allocate_table_or_exit(std::size_t bytes) {
  const std::size_t size = whole_huge_pages(bytes);
  void* block = map_aligned(size);
  if (!block) {
    constexpr char report[] = "info string main memory was not successfully allocated\n";
    write_output(report, sizeof report - 1);
    std::exit(1);
  }
  make_resident(block, size);
  return block;
}

void free_table_memory(void* block, std::size_t bytes) {
  if (block) munmap(block, whole_huge_pages(bytes));
}
