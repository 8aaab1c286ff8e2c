// vorblit-bench: the engine's diagnostic routines, reached from the command line.
#include <cstdio>
#include <cstring>

namespace {

struct bench_command {
  const char* name;
  const char* usage;
  int (*run)(int argc, char** argv);
};

constexpr bench_command commands[] = {
    {"help", "help                  this text", nullptr},
};

int print_usage(FILE* out) {
  std::fprintf(out, "usage: vorblit-bench COMMAND [ARGS...]\n");
  for (const auto& c : commands) std::fprintf(out, "  %s\n", c.usage);
  return out == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return print_usage(stderr);
  for (const auto& c : commands) {
    if (std::strcmp(argv[1], c.name) != 0) continue;
    if (!c.run) return print_usage(stdout);
    return c.run(argc - 2, argv + 2);
  }
  std::fprintf(stderr, "vorblit-bench: unknown command '%s'\n", argv[1]);
  return print_usage(stderr);
}
