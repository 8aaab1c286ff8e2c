// The build targets x86-64 processors without the popcnt instruction, and the programs choose
// their bit-counting code by the processor they run on. On an emulated processor of that
// baseline (qemu's "qemu64") they must run and give what they give natively.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine_process.h"
#include "uci_session.h"

namespace {

const std::vector<std::string> on_baseline_processor = {QEMU_X86_64, "-cpu", "qemu64"};

std::vector<std::string> command(const std::vector<std::string>& prefix, std::vector<std::string> args) {
  args.insert(args.begin(), prefix.begin(), prefix.end());
  return args;
}

// Why the emulator cannot run the programs here, or "" when it can. The sanitizer's shadow
// memory cannot be mapped under it; the instruction scan below covers that build.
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
      {"eval", "r1bq1rk1/pp2bppp/2n1pn2/2pp4/2PP4/2N1PN2/PP1B1PPP/R2QKB1R w KQ - 0 8"},
  };
  for (const auto& args : runs) {
    const std::string native = bench_output({}, args);
    EXPECT_EQ(bench_output(on_baseline_processor, args), native) << args[0] << ' ' << args[1];
    EXPECT_NE(native, "exit 0\n") << "nothing was printed by " << args[0] << ' ' << args[1];
  }
}

// Instructions of the extensions after the x86-64 baseline that the compiler could bring in
// through an asm statement or a target attribute. (objdump writes the "rep bsf" that the compiler
// emits for a trailing-zero count as tzcnt; older processors run it as bsf, so it is not listed.)
const std::set<std::string> extension_mnemonics = {
    "popcnt", "lzcnt", "andn", "bextr", "blsi", "blsmsk", "blsr", "bzhi", "mulx", "pdep", "pext",
    "rorx", "sarx", "shlx", "shrx", "movbe", "crc32", "adcx", "adox", "pshufb", "palignr", "ptest",
    "pinsrb", "pinsrd", "pinsrq", "pextrb", "pextrd", "pextrq", "pblendvb", "blendvps", "blendvpd",
    "roundss", "roundsd", "pmulld", "pminsd", "pmaxsd", "pminud", "pmaxud", "pcmpeqq", "pcmpgtq",
    "packusdw", "pmovzxbw", "pmovzxbd", "pmovzxwd", "pmovzxdq", "pmovsxbw", "pmovsxwd", "pmovsxdq",
};

bool is_extension_instruction(const std::string& mnemonic, const std::string& operands) {
  if (extension_mnemonics.count(mnemonic)) return true;
  const char size = mnemonic.empty() ? ' ' : mnemonic.back();
  if ((size == 'b' || size == 'w' || size == 'l' || size == 'q') &&
      extension_mnemonics.count(mnemonic.substr(0, mnemonic.size() - 1)))
    return true;
  return mnemonic.starts_with("v") && operands.find("mm") != std::string::npos;  // AVX
}

// "function: mnemonic" for each extension instruction outside the popcnt variant of a function
// (where only popcnt may stand).
std::set<std::string> stray_extension_instructions(const std::string& binary) {
  const std::string disassemble = std::string(OBJDUMP) + " -d --no-show-raw-insn " + binary;
  std::unique_ptr<FILE, int (*)(FILE*)> listing(popen(disassemble.c_str(), "r"), pclose);
  std::set<std::string> strays;
  if (!listing) return {"objdump did not start"};
  std::string function;
  int instructions = 0;
  char text[4096];
  while (std::fgets(text, sizeof text, listing.get())) {
    const std::string line(text);
    if (line.ends_with(">:\n")) {
      function = line.substr(line.find('<') + 1, line.size() - line.find('<') - 4);
      continue;
    }
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos || line.find(':') > tab) continue;
    std::istringstream words(line.substr(tab + 1));
    std::string mnemonic, operands;
    words >> mnemonic >> operands;
    ++instructions;
    const bool in_popcnt_variant = function.ends_with(".popcnt") && mnemonic == "popcnt";
    if (is_extension_instruction(mnemonic, operands) && !in_popcnt_variant)
      strays.insert(function + ": " + mnemonic);
  }
  if (instructions < 1000) strays.insert("the disassembly of " + binary + " is too short");
  return strays;
}

TEST(BaselineProcessor, ExtensionInstructionsStandOnlyInTheVariantsForThem) {
  for (const char* binary : {VORBLIT_BINARY, VORBLIT_BENCH_BINARY})
    EXPECT_EQ(stray_extension_instructions(binary), std::set<std::string>{}) << binary;
}

}  // namespace
