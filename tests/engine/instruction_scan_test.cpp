// The build targets x86-64 processors without popcnt: outside the counting functions' popcnt
// variants, the programs must hold only instructions that every x86-64 processor runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "counting_variants.h"
#include "instruction_scan.h"

namespace {

const char* const programs[] = {VORBLIT_BINARY, VORBLIT_BENCH_BINARY};

TEST(BaselineProcessor, ExtensionInstructionsStandOnlyInTheVariantsForThem) {
  for (const char* program : programs) {
    const disassembly code = disassemble(program);
    ASSERT_TRUE(code.contains("main")) << "objdump listed no main in " << program;
    EXPECT_EQ(beyond_baseline(code), std::set<std::string>{}) << program;
  }
}

TEST(BaselineProcessor, ProgramsHoldTheCountingFunctionsInBothVariants) {
  for (const char* program : programs) {
    const disassembly code = disassemble(program);
    for (const std::string& function : counting_functions) {
      const auto fast = code.find(function + popcnt_variant);
      if (fast == code.end())
        ADD_FAILURE() << program << " lacks " << function + popcnt_variant;
      else
        EXPECT_TRUE(std::ranges::find(fast->second, "popcnt") != fast->second.end())
            << program << ": no popcnt in " << fast->first;
      EXPECT_TRUE(code.contains(function + portable_variant)) << program << " lacks " << function + portable_variant;
    }
  }
}

// The fixture holds an instruction beyond the baseline in each "beyond_" function and popcnt in
// count.default; the rest is baseline code and the popcnt variant count.popcnt.
TEST(BaselineProcessor, ScanFindsEachInstructionBeyondTheBaseline) {
  const disassembly code = disassemble(INSTRUCTION_SCAN_CASES);
  ASSERT_TRUE(code.contains("baseline_integer")) << "objdump listed no fixture code in " << INSTRUCTION_SCAN_CASES;
  const std::set<std::string> beyond = {
      "beyond_pabsd: pabsd",
      "beyond_pshufb: pshufb",
      "beyond_haddps: haddps",
      "beyond_pmaxsb: pmaxsb",
      "beyond_pinsrq: pinsrq",
      "beyond_pcmpgtq: pcmpgtq",
      "beyond_aesenc: aesenc",
      "beyond_pclmulqdq: pclmullqlqdq",  // objdump's name for pclmulqdq $0
      "beyond_cmpxchg16b: cmpxchg16b",
      "beyond_lahf: lahf",
      "beyond_sahf: sahf",
      "beyond_vzeroupper: vzeroupper",
      "beyond_vpaddd: vpaddd",
      "beyond_andn: andn",
      "beyond_shlx: shlx",
      "beyond_lzcnt: lzcnt",
      "beyond_movbe: movbe",
      "beyond_crc32: crc32",
      "beyond_rdrand: rdrand",
      "beyond_rdtscp: rdtscp",
      "beyond_xgetbv: xgetbv",
      "beyond_popcnt: popcnt",
      "count.default: popcnt",
  };
  EXPECT_EQ(beyond_baseline(code), beyond);
}

}  // namespace
