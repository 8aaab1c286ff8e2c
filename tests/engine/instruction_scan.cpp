/*
 * Runs objdump over a file, reduces its listing to mnemonics grouped by function, and reports the
 * ones that may_stand_in refuses for their function. A header line selects the current function,
 * and the instruction lines after it are appended there.
 */
#include "instruction_scan.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <sstream>

#include "baseline_instructions.h"

namespace {

// The first word that is not a prefix ("stos" in "rep stos %rax,%es:(%rdi)"), or the first
// word when all are.
std::string mnemonic_of(const std::string& instruction) {
  std::istringstream text(instruction);
  const std::vector<std::string> words{std::istream_iterator<std::string>(text), {}};
  const auto mnemonic = std::ranges::find_if_not(words, is_prefix_word);
  if (mnemonic != words.end()) return *mnemonic;
  return words.empty() ? "" : words.front();
}

}  // namespace

disassembly disassemble(const std::string& file) {
  const std::string command = std::string(OBJDUMP) + " -d --no-show-raw-insn " + file;
  std::unique_ptr<FILE, int (*)(FILE*)> listing(popen(command.c_str(), "r"), pclose);
  disassembly code;
  if (!listing) return code;
  std::vector<std::string>* function = nullptr;
  char text[4096];
  while (std::fgets(text, sizeof text, listing.get())) {
    const std::string line(text);
    // "0000000000401a30 <_Z8evaluatev.popcnt>:"
    if (line.ends_with(">:\n")) {
      const std::size_t name = line.find('<') + 1;
      // operator[] adds the function even if no instruction follows, and the pointer stays valid
      // because std::map never moves its elements on insertion.
      function = &code[line.substr(name, line.size() - 3 - name)];
      continue;
    }
    // "  401a34:\tpush   %r15"
    const std::size_t tab = line.find('\t');
    // Takes a line only when a colon stands before its first tab; without a colon, find gives
    // npos, which is greater than the tab's position.
    if (tab == std::string::npos || line.find(':') > tab || !function) continue;
    function->push_back(mnemonic_of(line.substr(tab + 1)));
  }
  return code;
}

std::set<std::string> beyond_baseline(const disassembly& code) {
  std::set<std::string> found;
  for (const auto& [function, mnemonics] : code)
    for (const std::string& mnemonic : mnemonics)
      if (!may_stand_in(mnemonic, function)) found.insert(function + ": " + mnemonic);
  return found;
}
