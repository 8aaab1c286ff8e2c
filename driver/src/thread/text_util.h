// The driver's three-valued logic type and the small text, number and file utilities that every
// unit uses. All are pure functions or thin file wrappers; none keeps state.
//
// Host texts are 8-bit and may hold bytes of 128 and above: every test on characters here reads
// them as unsigned, letter case is folded for ASCII only, and numbers are read independently of
// the locale.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

using TTriBool = std::uint8_t;
inline constexpr TTriBool TriFalse = 0;
inline constexpr TTriBool TriTrue = 1;
inline constexpr TTriBool TriUnknown = 2;
inline constexpr TTriBool TriTaken = 2;  // the worker has taken the host's clocks

TTriBool TriCheck(TTriBool value);
TTriBool TriOf(bool value);
bool TriIsTrue(TTriBool value);
bool TriDiffers(TTriBool a, TTriBool b);
TTriBool TriNot(TTriBool value);
TTriBool TriAnd(TTriBool a, TTriBool b);

// Sleeps until the steady clock has moved on by the given milliseconds.
void WaitMs(std::uint64_t milliseconds);

bool FileCanOpen(const std::string& name);
bool OpenTextRead(std::ifstream& file, const std::string& name);
bool OpenTextWrite(std::ofstream& file, const std::string& name);
void CloseTextFile(std::ifstream& file);
void CloseTextFile(std::ofstream& file);
bool EraseFile(const std::string& name);

// Decimal integer with leading blanks and an optional sign; 0 when the text is no number or does
// not fit a signed 32-bit integer.
std::int32_t StrToIntOr0(std::string_view text);
// The same, but a number beyond the 32-bit range gives the nearest limit instead of 0.
std::int32_t StrToIntSaturated(std::string_view text);
// Floating-point text with a '.' as decimal point whatever the locale; 0.0 when the text is no
// finite number.
double StrToFloatOr0(std::string_view text);
bool ParseBool(std::string_view text);
int DigitValue(char c);
std::string IntToText(std::int64_t value);
std::string IntToTextPadded(std::int64_t value, int width);
void SplitKeyValue(std::string_view line, char separator, std::string& key, std::string& value);
std::string RemoveChars(std::string_view text, std::string_view set);
void ReverseText(std::string& text);
int CountChar(std::string_view text, char c);

// ASCII helpers: bytes of 128 and above are never letters and never blanks.
char AsciiUpper(char c);
char AsciiLower(char c);
std::string AsciiUpperText(std::string_view text);
std::string AsciiLowerText(std::string_view text);
bool IsBlankOrControl(char c);
// The text without its leading and trailing blanks and control characters.
std::string_view TrimBlanks(std::string_view text);
