#pragma once

#include <array>

namespace ui {

// Byte-to-character tables of the two 8-bit code pages the labels use for
// bytes that are not valid UTF-8: 1252 (Western) and 1256 (Arabic).
extern const std::array<char32_t, 128> kCodePage1252;
extern const std::array<char32_t, 128> kCodePage1256;

enum class Charset { Ansi = 0, Arabic = 178 };

}  // namespace ui
