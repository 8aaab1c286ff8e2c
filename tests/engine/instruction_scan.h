// The code of a program or object file as objdump lists it, and the instructions in it that a
// processor of the x86-64 baseline lacks.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

// The mnemonic of each instruction, without its prefixes, by function; empty when objdump
// did not run.
using disassembly = std::map<std::string, std::vector<std::string>>;

disassembly disassemble(const std::string& file);

// "function: mnemonic" for each instruction that may not stand in its function.
std::set<std::string> beyond_baseline(const disassembly& code);
