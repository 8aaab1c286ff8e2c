// The build targets x86-64 processors without the popcnt instruction, and the programs choose
// their bit-counting code by the processor they run on. On an emulated processor of that
// baseline (qemu's "qemu64") they must run and give what they give natively, and each emulated
// processor, with popcnt or without, must run the counting functions' variant for it.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "counting_variants.h"
#include "engine_process.h"
#include "temp_dir.h"
#include "uci_session.h"

namespace {

// The emulator with a model of processor.
std::vector<std::string> on_processor(const std::string& model) { return {QEMU_X86_64, "-cpu", model}; }

const std::vector<std::string> on_baseline_processor = on_processor("qemu64");

std::vector<std::string> command(const std::vector<std::string>& prefix, std::vector<std::string> args) {
  args.insert(args.begin(), prefix.begin(), prefix.end());
  return args;
}

// Why the emulator cannot run the programs here, or "" when it can. The sanitizer's shadow
// memory cannot be mapped under it; the instruction scan (instruction_scan_test.cpp) covers
// that build.
std::string without_emulator() {
#if defined(__SANITIZE_ADDRESS__)
  return "the address sanitizer does not run under qemu-x86_64";
#endif
  return std::string(QEMU_X86_64).empty() ? "qemu-x86_64 (Debian package qemu-user) is missing" : "";
}

struct search_case {
  const char* position;
  const char* go;
};

const search_case searches[] = {
    {"position startpos", "go depth 6"},
    {"position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", "go depth 5"},
    {"position fen 8/k7/3p4/p2P1p2/P2P1P2/8/8/K7 w - - 0 1", "go depth 14"},
    {"position fen r1bq1rk1/pp2bppp/2n1pn2/2pp4/2PP4/2N1PN2/PP1B1PPP/R2QKB1R w KQ - 0 8", "go depth 5"},
    {"position fen 8/P5k1/8/8/8/8/6Kp/8 w - - 0 1", "go depth 6"},
};

// The node count and the bestmove line of each search.
std::vector<std::string> search_results(const std::vector<std::string>& prefix) {
  EngineProcess engine(command(prefix, {VORBLIT_BINARY}));
  engine.skip_banner();
  std::vector<std::string> results;
  for (const search_case& c : searches) {
    engine.send(c.position);
    engine.send(c.go);
    const std::vector<std::string> lines = engine.read_until("bestmove", 120000);
    const auto nodes = number_after(last_line_starting(lines, "info nodes "), "nodes");
    results.push_back(std::string(c.position) + " " + c.go + ": nodes " + std::to_string(nodes.value_or(-1)) + ", " +
                      (lines.empty() ? "no bestmove" : lines.back()));
  }
  engine.send("quit");
  EXPECT_EQ(engine.wait_exit(), 0);
  return results;
}

TEST(BaselineProcessor, EngineSearchesAsNatively) {
  if (const std::string why = without_emulator(); !why.empty()) GTEST_SKIP() << why;
  const std::vector<std::string> native = search_results({});
  const std::vector<std::string> baseline = search_results(on_baseline_processor);
  EXPECT_EQ(baseline, native);
  for (const std::string& result : native) EXPECT_NE(result.find("bestmove "), std::string::npos) << result;
}

const char* const middlegame = "r1bq1rk1/pp2bppp/2n1pn2/2pp4/2PP4/2N1PN2/PP1B1PPP/R2QKB1R w KQ - 0 8";

// The bench program's output without its times: the searched moves and node counts, the
// perft count and the static evaluation.
std::string bench_output(const std::vector<std::string>& prefix, std::vector<std::string> args) {
  EngineProcess program(command(prefix, command({VORBLIT_BENCH_BINARY}, std::move(args))));
  std::ostringstream kept;
  while (auto line = program.read_line(120000)) {
    std::istringstream words(*line);
    std::string hash, number, move, nodes;
    // "#  3   e2e4   123456   0.012   10288000": the time columns differ from run to run.
    if (words >> hash >> number >> move >> nodes && hash == "#" && std::isdigit(static_cast<unsigned char>(number[0])))
      kept << number << ' ' << move << ' ' << nodes << '\n';
    else if (!line->starts_with("#"))
      kept << *line << '\n';
  }
  kept << "exit " << program.wait_exit(120000) << '\n';
  return kept.str();
}

TEST(BaselineProcessor, BenchProgramCountsAsNatively) {
  if (const std::string why = without_emulator(); !why.empty()) GTEST_SKIP() << why;
  const std::vector<std::vector<std::string>> runs = {
      {"--seed", "1", "search", "5"},
      {"perft", "4", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"},
      {"eval", middlegame},
  };
  for (const auto& args : runs) {
    const std::string native = bench_output({}, args);
    EXPECT_EQ(bench_output(on_baseline_processor, args), native) << args[0] << ' ' << args[1];
    EXPECT_NE(native, "exit 0\n") << "nothing was printed by " << args[0] << ' ' << args[1];
  }
}

// A short search of the engine; like the bench program's evaluation below, it evaluates
// positions and their pawn structures.
void search_briefly(const std::vector<std::string>& prefix) {
  EngineProcess engine(command(prefix, {VORBLIT_BINARY}));
  engine.skip_banner();
  engine.send("position startpos");
  engine.send("go depth 3");
  EXPECT_FALSE(engine.read_until("bestmove", 60000).empty());
  engine.send("quit");
  EXPECT_EQ(engine.wait_exit(), 0);
}

void evaluate_once(const std::vector<std::string>& prefix) {
  const std::string output = bench_output(prefix, {"eval", middlegame});
  EXPECT_TRUE(output.ends_with("exit 0\n")) << output;
}

// The functions of the program whose code the emulator translated to run it, by its log:
// "IN: _Z8evaluatev.popcnt" heads each block of code.
std::set<std::string> functions_run(const std::string& log) {
  std::ifstream text(log);
  std::set<std::string> functions;
  for (std::string line; std::getline(text, line);)
    if (line.starts_with("IN: ")) functions.insert(line.substr(4));
  return functions;
}

TEST(BaselineProcessor, EachProcessorRunsTheCountingVariantsForIt) {
  if (const std::string why = without_emulator(); !why.empty()) GTEST_SKIP() << why;
  struct processor {
    const char* model;
    const std::string& variant;
    const std::string& other;
  };
  const processor processors[] = {{"qemu64,+popcnt", popcnt_variant, portable_variant},
                                  {"qemu64", portable_variant, popcnt_variant}};
  const std::pair<const char*, void (*)(const std::vector<std::string>&)> programs[] = {
      {VORBLIT_BINARY, search_briefly}, {VORBLIT_BENCH_BINARY, evaluate_once}};
  for (const processor& p : processors) {
    for (const auto& [program, run] : programs) {
      TempDir dir;
      const std::string log = dir.file("translated.log");
      run(command(on_processor(p.model), {"-d", "in_asm", "-D", log}));
      const std::set<std::string> functions = functions_run(log);
      for (const std::string& function : counting_functions) {
        const std::string where = std::string(program) + " on " + p.model;
        EXPECT_TRUE(functions.contains(function + p.variant)) << where << " ran no " << function + p.variant;
        EXPECT_FALSE(functions.contains(function + p.other)) << where << " ran " << function + p.other;
      }
    }
  }
}

}  // namespace
