#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The few stb functions the renderer uses, compiled once with internal
// linkage so other modules may bring their own copies of stb.
namespace wb::stb {

// PNG bytes of RGBA8 rows `stride` bytes apart (negative: bottom-up).
std::vector<std::uint8_t> EncodePng(const std::uint8_t* firstRow, int width, int height, int stride);
// RGBA8, top row first.
bool DecodeImage(const std::vector<std::uint8_t>& bytes, int& width, int& height,
                 std::vector<std::uint8_t>& rgba, std::string& error);

// stb_easy_font: quads for one line of text, y growing downwards, in its
// own pixel units; each quad is four (x, y) corners. Returns the advance.
float EasyFontQuads(const std::string& text, std::vector<float>& corners);
// Height of one line in the same units.
constexpr float kEasyFontLineHeight = 12.0f;
// Height of a capital letter in the same units.
constexpr float kEasyFontCapHeight = 7.0f;

}  // namespace wb::stb
