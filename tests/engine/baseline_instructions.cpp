#include "baseline_instructions.h"

#include <set>
#include <string_view>
#include <vector>

#include "counting_variants.h"

namespace {

// The endings objdump adds to a family's names. A bare name takes none.
const std::vector<std::string> bare = {""};
// The operand size, where the operands do not show it: "addq $0x1,(%rdi)", "nopw".
const std::vector<std::string> sized = {"", "b", "w", "l", "q"};
// The size of an x87 memory operand: s for a 16-bit integer or a float, l for a 32-bit integer
// or a double, t for the 80-bit format, ll for a 64-bit integer.
const std::vector<std::string> x87_sized = {"", "s", "l", "t", "ll"};
// The conditions of the jumps, setcc and cmovcc.
const std::vector<std::string> conditions = {"o", "no", "b",  "ae", "e", "ne", "be", "a",
                                             "s", "ns", "p", "np", "l", "ge", "le", "g"};
// The operand types of the SSE comparisons, whose predicate objdump writes into the name.
const std::vector<std::string> compared = {"ps", "ss", "pd", "sd"};

struct family {
  const std::vector<std::string>& endings;
  std::vector<std::string> names;
};

// The x86-64 baseline: the 64-bit integer set with cmov and cmpxchg8b, x87, MMX, SSE, SSE2,
// fxsave and syscall. Not in it: SSE3 and later vector sets, AVX, BMI, popcnt, lzcnt, movbe,
// crc32, aes, pclmul, cmpxchg16b, lahf and sahf (absent in 64-bit mode on the first
// processors), rdrand, rdtscp, xgetbv.
const family baseline[] = {
    // Moves, exchanges, the stack and address arithmetic.
    {sized, {"mov", "movabs", "push", "pop", "pushf", "popf", "xchg", "xadd", "cmpxchg", "cmpxchg8b", "lea",
             "bswap", "movnti"}},
    // Widening moves and the sign extensions of rax, in AT&T names (movzbl is movzx, cltq cdqe).
    {bare, {"movzbw", "movzbl", "movzbq", "movzwl", "movzwq", "movsbw", "movsbl", "movsbq", "movswl", "movswq",
            "movslq", "cbtw", "cwtl", "cltq", "cwtd", "cltd", "cqto"}},
    // Arithmetic and logic.
    {sized, {"add", "adc", "sub", "sbb", "cmp", "inc", "dec", "neg", "mul", "imul", "div", "idiv", "and", "or",
             "xor", "not", "test"}},
    // Shifts, rotations and single bits. objdump names "rep bsf" tzcnt, as the two share their
    // encoding; processors without BMI1 run it as bsf, which agrees wherever the source is not
    // zero, the only place the compiler emits it.
    {sized, {"shl", "sal", "shr", "sar", "rol", "ror", "rcl", "rcr", "shld", "shrd", "bt", "bts", "btr", "btc",
             "bsf", "bsr", "tzcnt"}},
    // Conditional jumps, setcc and cmovcc.
    {conditions, {"j", "set", "cmov"}},
    // Jumps, calls and returns.
    {sized, {"jmp", "call", "ret", "leave", "enter", "jrcxz", "jecxz", "loop", "loope", "loopne"}},
    // Flags, traps and the system call.
    {bare, {"clc", "stc", "cmc", "cld", "std", "int3", "int", "ud2", "hlt", "syscall"}},
    // String instructions.
    {sized, {"movs", "stos", "lods", "cmps", "scas"}},
    // Padding; endbr64 lies in the space of hint nops on processors without its extension.
    {sized, {"nop"}},
    {bare, {"endbr64", "pause"}},
    // The processor's identity and time stamp counter.
    {bare, {"cpuid", "rdtsc"}},
    // x87 loads, stores and arithmetic with memory operands.
    {x87_sized, {"fld", "fst", "fstp", "fild", "fist", "fistp", "fadd", "fsub", "fsubr", "fmul", "fdiv", "fdivr",
                 "fiadd", "fisub", "fisubr", "fimul", "fidiv", "fidivr", "fcom", "fcomp", "ficom", "ficomp"}},
    // x87 register arithmetic, comparisons and conditional moves.
    {bare, {"fxch", "faddp", "fsubp", "fsubrp", "fmulp", "fdivp", "fdivrp", "fcompp", "fucom", "fucomp",
            "fucompp", "fcomi", "fcomip", "fucomi", "fucomip", "ftst", "fxam", "fcmovb", "fcmove", "fcmovbe",
            "fcmovu", "fcmovnb", "fcmovne", "fcmovnbe", "fcmovnu"}},
    // x87 functions and constants.
    {bare, {"fabs", "fchs", "fsqrt", "frndint", "fscale", "fprem", "fprem1", "fxtract", "fsin", "fcos", "fsincos",
            "fptan", "fpatan", "f2xm1", "fyl2x", "fyl2xp1", "fld1", "fldz", "fldpi", "fldl2e", "fldl2t", "fldlg2",
            "fldln2", "fbld", "fbstp"}},
    // x87 state: the stack, control and status words, environment, fxsave.
    {bare, {"fincstp", "fdecstp", "ffree", "ffreep", "fnop", "fwait", "finit", "fninit", "fclex", "fnclex", "fstcw",
            "fnstcw", "fldcw", "fstsw", "fnstsw", "fstenv", "fnstenv", "fldenv", "fsave", "fnsave", "frstor",
            "fxsave", "fxrstor", "fxsave64", "fxrstor64"}},
    // SSE: single precision, its control register, prefetches and the store fence.
    {bare, {"movaps", "movups", "movss", "movlps", "movhps", "movlhps", "movhlps", "movmskps", "movntps", "addps",
            "addss", "subps", "subss", "mulps", "mulss", "divps", "divss", "sqrtps", "sqrtss", "rcpps", "rcpss",
            "rsqrtps", "rsqrtss", "maxps", "maxss", "minps", "minss", "cmpps", "cmpss", "comiss", "ucomiss",
            "andps", "andnps", "orps", "xorps", "shufps", "unpckhps", "unpcklps", "ldmxcsr", "stmxcsr",
            "prefetchnta", "prefetcht0", "prefetcht1", "prefetcht2", "sfence"}},
    // SSE2: double precision, the other fences and the cache line flush.
    {bare, {"movapd", "movupd", "movsd", "movlpd", "movhpd", "movmskpd", "movntpd", "addpd", "addsd", "subpd",
            "subsd", "mulpd", "mulsd", "divpd", "divsd", "sqrtpd", "sqrtsd", "maxpd", "maxsd", "minpd", "minsd",
            "cmppd", "cmpsd", "comisd", "ucomisd", "andpd", "andnpd", "orpd", "xorpd", "shufpd", "unpckhpd",
            "unpcklpd", "lfence", "mfence", "clflush"}},
    // The comparisons with their predicate in the name: cmpltsd is cmpsd with predicate 1.
    {compared, {"cmpeq", "cmplt", "cmple", "cmpunord", "cmpneq", "cmpnlt", "cmpnle", "cmpord"}},
    // Conversions between integer registers or memory, which take the integer's size, and floats.
    {sized, {"cvtsi2ss", "cvtsi2sd", "cvtss2si", "cvtsd2si", "cvttss2si", "cvttsd2si"}},
    // Conversions between vectors.
    {bare, {"cvtpi2ps", "cvtps2pi", "cvttps2pi", "cvtpi2pd", "cvtpd2pi", "cvttpd2pi", "cvtps2pd", "cvtpd2ps",
            "cvtss2sd", "cvtsd2ss", "cvtdq2ps", "cvtps2dq", "cvttps2dq", "cvtdq2pd", "cvtpd2dq", "cvttpd2dq"}},
    // Integer vectors of MMX, its SSE additions and SSE2, on mm and xmm registers alike: moves.
    {bare, {"movd", "movq", "movdqa", "movdqu", "movdq2q", "movq2dq", "movntq", "movntdq", "maskmovq", "maskmovdqu",
            "pmovmskb", "emms"}},
    // Packing, unpacking and shuffles.
    {bare, {"packsswb", "packssdw", "packuswb", "punpcklbw", "punpcklwd", "punpckldq", "punpcklqdq", "punpckhbw",
            "punpckhwd", "punpckhdq", "punpckhqdq", "pshufw", "pshufd", "pshuflw", "pshufhw", "pextrw", "pinsrw"}},
    // Arithmetic.
    {bare, {"paddb", "paddw", "paddd", "paddq", "paddsb", "paddsw", "paddusb", "paddusw", "psubb", "psubw",
            "psubd", "psubq", "psubsb", "psubsw", "psubusb", "psubusw", "pmullw", "pmulhw", "pmulhuw", "pmuludq",
            "pmaddwd", "psadbw", "pavgb", "pavgw", "pmaxsw", "pmaxub", "pminsw", "pminub"}},
    // Logic, comparisons and shifts.
    {bare, {"pand", "pandn", "por", "pxor", "pcmpeqb", "pcmpeqw", "pcmpeqd", "pcmpgtb", "pcmpgtw", "pcmpgtd",
            "psllw", "pslld", "psllq", "psrlw", "psrld", "psrlq", "psraw", "psrad", "pslldq", "psrldq"}},
};

// Prefixes of the baseline's, and two hints in their encodings, which processors without the
// hints' extension ignore: notrack is a ds prefix, bnd a repne.
const std::set<std::string> prefix_words = {"rep", "repz", "repnz", "repe",  "repne",  "lock", "data16", "addr32",
                                            "cs",  "ds",   "es",    "ss",   "fs",     "gs",   "notrack", "bnd"};

// Instructions beyond the baseline, each with the functions that run only on processors that
// have it.
struct guarded_instruction {
  const char* mnemonic;
  bool (*runs_only_where_present)(std::string_view function);
};
const guarded_instruction guarded[] = {
    // The counting functions' variants for processors with popcnt, which the loader picks there.
    {"popcnt", [](std::string_view function) { return function.ends_with(popcnt_variant); }},
    // The compiler runtime's probe of the processor, which reads the enabled register sets only
    // after cpuid has reported that the system enabled the instruction.
    {"xgetbv", [](std::string_view function) { return function.starts_with("get_available_features"); }},
};

const std::set<std::string>& baseline_mnemonics() {
  static const std::set<std::string> mnemonics = [] {
    std::set<std::string> all;
    for (const family& f : baseline)
      for (const std::string& name : f.names)
        for (const std::string& ending : f.endings) all.insert(name + ending);
    return all;
  }();
  return mnemonics;
}

}  // namespace

bool is_prefix_word(const std::string& word) { return prefix_words.contains(word); }

bool may_stand_in(const std::string& mnemonic, const std::string& function) {
  if (baseline_mnemonics().contains(mnemonic)) return true;
  for (const guarded_instruction& g : guarded)
    if (mnemonic == g.mnemonic && g.runs_only_where_present(function)) return true;
  return false;
}
