// The instructions that every x86-64 processor runs, by the names objdump gives them in AT&T
// syntax, and the few beyond them that may stand where only processors that have them run.
#pragma once

#include <string>

// A prefix that objdump writes as a word of its own before the mnemonic ("rep", "lock", "cs").
bool is_prefix_word(const std::string& word);

// Whether an instruction may stand in the function of a program built for the baseline.
bool may_stand_in(const std::string& mnemonic, const std::string& function);
