// Starts a program as a GUI starts an engine: its standard input and output are pipes.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class EngineProcess {
 public:
  // Standard input is a pipe, as most GUIs give it, or one end of a socket pair.
  enum class input_channel { pipe, socket };

  explicit EngineProcess(std::vector<std::string> args = {VORBLIT_BINARY},
                         const std::string& working_dir = "", input_channel input = input_channel::pipe);
  ~EngineProcess();
  EngineProcess(const EngineProcess&) = delete;
  EngineProcess& operator=(const EngineProcess&) = delete;

  void send(std::string_view line);      // the line and a newline
  void send_raw(std::string_view bytes);  // exactly these bytes
  void close_input();
  void shut_down_input();  // a socket's sending side only: the engine reads the end of its input
  void close_output();  // as a GUI that stops reading

  // The next line of output, without its newline; nothing when the deadline passes or the
  // output has ended.
  std::optional<std::string> read_line(int timeout_ms = 5000);
  // Lines up to and including the first that starts with the prefix; empty when it never came.
  std::vector<std::string> read_until(std::string_view prefix, int timeout_ms = 5000);
  // Every line that arrives within the time.
  std::vector<std::string> read_for(int ms);
  // Skips the three banner lines that every start prints.
  void skip_banner();

  // The exit code, or -1 when the process has not ended in time (it is then killed).
  int wait_exit(int timeout_ms = 5000);

  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int to_child_ = -1;
  int from_child_ = -1;
  std::string pending_;
  bool output_ended_ = false;
  int exit_code_ = -1;
  bool reaped_ = false;
};
