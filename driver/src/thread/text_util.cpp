/*
 * Small helpers for numbers, three-valued logic, files and text, on which the settings code
 * relies. The integer readers share read_decimal and differ in what they make of numbers that do
 * not fit. Bad input gives a fallback value or false rather than an error report. Letter case is
 * handled for ASCII only, so results do not depend on the locale and other bytes pass through
 * unchanged.
 */
#include "thread/text_util.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <thread>

namespace {

enum class NumberRead { Ok, NotNumber, OutOfRange };

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Leading blanks, an optional sign, then decimal digits up to the end of the text.
NumberRead read_decimal(std::string_view text, std::int64_t& value) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return NumberRead::NotNumber;
  // One more than the largest int32, since -2147483648 is valid while +2147483648 is not; the sign
  // is settled after the loop.
  constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  bool too_big = false;
  for (; i < text.size(); ++i) {
    if (!is_digit(text[i])) return NumberRead::NotNumber;
    // Adding stops once the limit is passed, so the 64-bit magnitude cannot overflow however long
    // the text is. The loop still runs on, because a later non-digit must give NotNumber.
    if (!too_big) magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > limit) too_big = true;
  }
  value = negative ? -magnitude : magnitude;
  if (too_big || value > std::numeric_limits<std::int32_t>::max()) {
    value = negative ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
    return NumberRead::OutOfRange;
  }
  return NumberRead::Ok;
}

}  // namespace

// Values above TriUnknown are folded into it.
TTriBool TriCheck(TTriBool value) { return value <= TriUnknown ? value : TriUnknown; }
TTriBool TriOf(bool value) { return value ? TriTrue : TriFalse; }
bool TriIsTrue(TTriBool value) { return value == TriTrue; }
// Plain comparison: two unknowns do not differ.
bool TriDiffers(TTriBool a, TTriBool b) { return a != b; }

TTriBool TriNot(TTriBool value) {
  if (value == TriFalse) return TriTrue;
  if (value == TriTrue) return TriFalse;
  return TriUnknown;
}

// One false decides the result even when the other side is unknown; true needs both.
TTriBool TriAnd(TTriBool a, TTriBool b) {
  if (a == TriFalse || b == TriFalse) return TriFalse;
  if (a == TriTrue && b == TriTrue) return TriTrue;
  return TriUnknown;
}

// The steady clock keeps the wait unaffected by changes to the system time.
void WaitMs(std::uint64_t milliseconds) {
  std::this_thread::sleep_until(std::chrono::steady_clock::now() +
                                std::chrono::milliseconds(milliseconds));
}

bool FileCanOpen(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  return file.is_open();
}

bool OpenTextRead(std::ifstream& file, const std::string& name) {
  file.open(name, std::ios::binary);
  return file.is_open();
}

bool OpenTextWrite(std::ofstream& file, const std::string& name) {
  file.open(name, std::ios::binary | std::ios::trunc);
  return file.is_open();
}

void CloseTextFile(std::ifstream& file) {
  // Closing a stream that is not open would set its fail bit, so callers may close after a failed
  // open.
  if (file.is_open()) file.close();
}

void CloseTextFile(std::ofstream& file) {
  if (file.is_open()) file.close();
}

bool EraseFile(const std::string& name) { return std::remove(name.c_str()) == 0; }

// Text that does not fit in 32 bits gives 0 here, while StrToIntSaturated gives the nearest limit:
// "99999999999" becomes 0 or 2147483647.
std::int32_t StrToIntOr0(std::string_view text) {
  std::int64_t value = 0;
  return read_decimal(text, value) == NumberRead::Ok ? static_cast<std::int32_t>(value) : 0;
}

std::int32_t StrToIntSaturated(std::string_view text) {
  std::int64_t value = 0;
  return read_decimal(text, value) == NumberRead::NotNumber ? 0 : static_cast<std::int32_t>(value);
}

double StrToFloatOr0(std::string_view text) {
  text = TrimBlanks(text);
  // from_chars does not accept a leading plus sign.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "1.5x" gives 0, and so do "inf" and "nan", which from_chars
  // itself accepts.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return 0.0;
  return value;
}

// Anything not recognised as false is true, including empty text. Three letters are enough for
// "false", while "no" and "0" must be the entire text, so "none" is true.
bool ParseBool(std::string_view text) {
  const std::string head = AsciiUpperText(text.substr(0, 3));
  return !(head == "FAL" || head == "NO" || head == "0");
}

int DigitValue(char c) { return is_digit(c) ? c - '0' : 0; }

std::string IntToText(std::int64_t value) { return std::to_string(value); }

// With width 3, 7 becomes "007" and 1234 becomes "***", so the result never exceeds the width.
std::string IntToTextPadded(std::int64_t value, int width) {
  if (width < 1) return {};
  std::string text = IntToText(value);
  const auto w = static_cast<std::size_t>(width);
  if (text.size() > w) return std::string(w, '*');
  return std::string(w - text.size(), '0') + text;
}

// Splits at the first separator, so "a=b=c" gives "a" and "b=c". The line must not view the key or
// value strings, since key is overwritten before the value is cut out.
void SplitKeyValue(std::string_view line, char separator, std::string& key, std::string& value) {
  const std::size_t at = line.find(separator);
  if (at == std::string_view::npos) {
    key = AsciiLowerText(TrimBlanks(line));
    value.clear();
    return;
  }
  key = AsciiLowerText(TrimBlanks(line.substr(0, at)));
  value = std::string(TrimBlanks(line.substr(at + 1)));
}

std::string RemoveChars(std::string_view text, std::string_view set) {
  std::string result;
  for (char c : text)
    if (set.find(c) == std::string_view::npos) result += c;
  return result;
}

void ReverseText(std::string& text) { std::reverse(text.begin(), text.end()); }

int CountChar(std::string_view text, char c) {
  return static_cast<int>(std::count(text.begin(), text.end(), c));
}

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string AsciiUpperText(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = AsciiUpper(c);
  return result;
}

std::string AsciiLowerText(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = AsciiLower(c);
  return result;
}

// The cast matters where char is signed: bytes from 0x80 up would be negative, and TrimBlanks
// would eat UTF-8 letters at the ends.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Also removes the '\r' that getline leaves on lines ending in "\r\n". The result views the
// caller's text and must not outlive it.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlankOrControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankOrControl(text.back())) text.remove_suffix(1);
  return text;
}
