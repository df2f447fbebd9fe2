#pragma once
// Checks of command-line values that say what is wrong in the player's words: "'abc' is not a
// number", "-1 is out of range (0 to 18446744073709551615)", rather than a conversion failure or
// a range with a 309-digit bound.
#include <cstdint>

#include <CLI/CLI.hpp>

namespace frontend {

CLI::Validator WholeNumber(int64_t low, int64_t high);
CLI::Validator WholeNumber(uint64_t low, uint64_t high);
CLI::Validator Number(double low, double high);
CLI::Validator Size(int largest);   // "WxH", each side 1 to `largest`

CLI::Validator Insets(int largest);   // "TOP,BOTTOM", each 0 to `largest`

// Read values that Size() and Insets() accepted.
void ParseSize(const std::string& text, int& width, int& height);
void ParseInsets(const std::string& text, int& top, int& bottom);

}  // namespace frontend
