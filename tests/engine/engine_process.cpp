/*
 * Runs a child program with its standard input and output connected to this process, and exchanges
 * lines with it under time limits. Output is collected in a buffer from which whole lines are cut,
 * so text read beyond one line waits for the next call. Descriptors set to -1 and the flags for
 * ended output and a reaped child let the closing, reading and waiting calls come in different
 * orders.
 */
#include "engine_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace {

using clock_type = std::chrono::steady_clock;

// Never negative, because poll() takes a negative timeout as "wait for ever". A deadline that has
// passed gives 0, which only looks at what is ready.
int remaining_ms(clock_type::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock_type::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

// The first argument is the path of the program, and execv() does not search PATH for it, so args
// must not be empty.
EngineProcess::EngineProcess(std::vector<std::string> args, const std::string& working_dir,
                             input_channel input) {
  // Without this, writing to a child that has ended would kill the whole test process; now write()
  // fails with EPIPE instead. The setting is process-wide and the child inherits it through
  // execv().
  signal(SIGPIPE, SIG_IGN);
  int in_pipe[2], out_pipe[2];
  const int made = input == input_channel::socket ? socketpair(AF_UNIX, SOCK_STREAM, 0, in_pipe) : pipe(in_pipe);
  if (made != 0 || pipe(out_pipe) != 0) throw std::runtime_error("pipe failed");
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    dup2(in_pipe[0], STDIN_FILENO);
    dup2(out_pipe[1], STDOUT_FILENO);
    // The child must drop its copy of the writing end of its own input, or it would never read an
    // end of file there.
    close(in_pipe[0]);
    close(in_pipe[1]);
    close(out_pipe[0]);
    close(out_pipe[1]);
    // _exit() skips the exit handlers and buffered output copied from the parent by fork(). Codes
    // 126 and 127 tell a failed chdir() from a failed execv().
    if (!working_dir.empty() && chdir(working_dir.c_str()) != 0) _exit(126);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(in_pipe[0]);
  // While the parent held this end open, read() would never report the end of the child's output.
  close(out_pipe[1]);
  to_child_ = in_pipe[1];
  from_child_ = out_pipe[0];
}

EngineProcess::~EngineProcess() {
  close_input();
  if (!reaped_ && pid_ > 0) {
    kill(pid_, SIGKILL);
    // Collects the killed child so that no zombie process remains.
    waitpid(pid_, nullptr, 0);
  }
  close_output();
}

void EngineProcess::send(std::string_view line) {
  std::string text(line);
  text += '\n';
  send_raw(text);
}

// A write may take only part of the bytes, so the loop goes on with the rest. An error other than
// EINTR drops what is left without a report.
void EngineProcess::send_raw(std::string_view bytes) {
  while (!bytes.empty() && to_child_ >= 0) {
    ssize_t n = write(to_child_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Has an effect on a socket only; on a pipe shutdown() fails and the input stays open.
void EngineProcess::shut_down_input() {
  if (to_child_ >= 0) shutdown(to_child_, SHUT_WR);
}

void EngineProcess::close_input() {
  if (to_child_ >= 0) close(to_child_);
  to_child_ = -1;
}

// Whole lines already in the buffer can still be read afterwards, since read_line() searches it
// before it looks at the flag.
void EngineProcess::close_output() {
  if (from_child_ >= 0) close(from_child_);
  from_child_ = -1;
  output_ended_ = true;
}

// After reading "a\nb" this returns "a" and keeps "b" until its newline arrives. A last line
// without a newline is never returned.
std::optional<std::string> EngineProcess::read_line(int timeout_ms) {
  const auto deadline = clock_type::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    if (auto newline = pending_.find('\n'); newline != std::string::npos) {
      std::string line = pending_.substr(0, newline);
      pending_.erase(0, newline + 1);
      return line;
    }
    if (output_ended_) return std::nullopt;
    pollfd pfd{from_child_, POLLIN, 0};
    int ready = poll(&pfd, 1, remaining_ms(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    char buffer[65536];
    ssize_t n = read(from_child_, buffer, sizeof buffer);
    if (n <= 0) {
      output_ended_ = true;
      continue;
    }
    pending_.append(buffer, static_cast<std::size_t>(n));
  }
}

// One deadline covers all the lines together. When it passes, the lines gathered so far are
// dropped.
std::vector<std::string> EngineProcess::read_until(std::string_view prefix, int timeout_ms) {
  const auto deadline = clock_type::now() + std::chrono::milliseconds(timeout_ms);
  std::vector<std::string> lines;
  while (auto line = read_line(remaining_ms(deadline))) {
    lines.push_back(*line);
    if (line->compare(0, prefix.size(), prefix) == 0) return lines;
  }
  return {};
}

std::vector<std::string> EngineProcess::read_for(int ms) {
  const auto deadline = clock_type::now() + std::chrono::milliseconds(ms);
  std::vector<std::string> lines;
  while (remaining_ms(deadline) > 0)
    if (auto line = read_line(remaining_ms(deadline))) lines.push_back(*line);
  return lines;
}

void EngineProcess::skip_banner() {
  for (int i = 0; i < 3; ++i) read_line();
}

int EngineProcess::wait_exit(int timeout_ms) {
  if (reaped_) return exit_code_;
  const auto deadline = clock_type::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    int status = 0;
    pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      reaped_ = true;
      // A child ended by a signal gives 128 plus its number, as shells do: SIGKILL, 9, gives 137.
      exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return exit_code_;
    }
    // Tested after waitpid(), so even a timeout of 0 notices a child that has already ended. After
    // a kill exit_code_ keeps its initial -1, which later calls return too.
    if (remaining_ms(deadline) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      reaped_ = true;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}
