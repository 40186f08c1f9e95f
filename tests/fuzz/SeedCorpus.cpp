// Writes the seed corpora of the fuzzing targets into the folder given: png/ (every colour type and
// depth, interlaced or not, with and without tRNS, with small ancillary chunks), jpeg/ (colour, grey,
// CMYK, sequential and progressive), number/ and spin/ (texts). The inputs that once failed are kept
// in fixtures/ beside this file.
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <gmp.h>

#include "Fixtures.h"

namespace fs = std::filesystem;

namespace {

// Set by main before any seed writer runs; every file written by put lands beneath this folder.
fs::path root;

// Makes the corpus subfolder on demand, so the seed writers never prepare folders themselves.
void put(const std::string& corpus, const std::string& name, const Bytes& bytes) {
  fs::create_directories(root / corpus);
  writeFile((root / corpus / name).string(), bytes);
}

// The text is copied byte for byte, embedded zero bytes included, since the range covers the whole
// std::string.
void putText(const std::string& corpus, const std::string& name, const std::string& text) {
  put(corpus, name, Bytes(text.begin(), text.end()));
}

// A chunk with its CRC, put right after IHDR.
Bytes withChunk(const Bytes& png, const char* type, const Bytes& body) {
  // A PNG chunk is a 4-byte length, a 4-byte type, the body and a 4-byte CRC, so it is 12 bytes
  // longer than its body; the 6-byte tRNS body below gives an 18-byte chunk.
  Bytes chunk(12 + body.size());
  // Writes big-endian: byte i takes the bits from 24 - 8i upward, so a length of 6 becomes 00 00
  // 00 06.
  auto putWord = [&](std::size_t at, std::uint32_t word) {
    for (int i = 0; i < 4; ++i) chunk[at + i] = static_cast<std::uint8_t>(word >> (24 - 8 * i));
  };
  putWord(0, static_cast<std::uint32_t>(body.size()));
  std::copy(type, type + 4, chunk.begin() + 4);
  std::copy(body.begin(), body.end(), chunk.begin() + 8);
  // As PNG requires, the CRC covers the type and the body but not the length, which is why it
  // starts at offset 4.
  putWord(8 + body.size(), static_cast<std::uint32_t>(crc32(0, chunk.data() + 4, static_cast<uInt>(4 + body.size()))));
  Bytes out = png;
  // Offset 33 is the 8-byte signature plus the 25-byte IHDR chunk (12 bytes of framing around its
  // 13-byte body), so the new chunk follows IHDR directly.
  out.insert(out.begin() + 33, chunk.begin(), chunk.end());
  return out;
}

void pngSeeds() {
  const struct {
    int colourType;
    const char* name;
    std::vector<int> depths;
  } types[] = {{PNG_COLOR_TYPE_GRAY, "grey", {1, 2, 4, 8, 16}},
               {PNG_COLOR_TYPE_RGB, "rgb", {8, 16}},
               {PNG_COLOR_TYPE_PALETTE, "palette", {1, 2, 4, 8}},
               {PNG_COLOR_TYPE_GRAY_ALPHA, "greyalpha", {8, 16}},
               {PNG_COLOR_TYPE_RGB_ALPHA, "rgba", {8, 16}}};
  for (const auto& type : types)
    for (int depth : type.depths)
      for (bool interlaced : {false, true})
        for (bool transparency : {false, true}) {
          const bool grey = type.colourType == PNG_COLOR_TYPE_GRAY;
          const bool palette = type.colourType == PNG_COLOR_TYPE_PALETTE;
          // Only grey, palette and RGB get a tRNS variant; the two alpha colour types skip it,
          // because PNG does not allow tRNS with an alpha channel.
          if (transparency && !grey && !palette && type.colourType != PNG_COLOR_TYPE_RGB) continue;
          PngPicture p;
          p.width = 7;
          p.height = 5;
          p.colourType = type.colourType;
          p.bitDepth = depth;
          p.interlaced = interlaced;
          // The largest sample at this depth: 15 at depth 4, 65535 at depth 16.
          const int top = (1 << depth) - 1;
          // (i*37 + 11) mod (top + 1) spreads the samples over the whole range; at depth 1 they
          // alternate 1, 0, 1, …
          for (int i = 0; i < p.width * p.height * channelsOf(type.colourType); ++i)
            p.samples.push_back(static_cast<std::uint16_t>((i * 37 + 11) % (top + 1)));
          // One palette entry for each possible index, top + 1 in all, so every sample indexes a
          // real entry; at depth 8, i*40 and i*7 wrap modulo 256 when cast.
          if (palette)
            for (int i = 0; i <= top; ++i)
              p.palette.push_back(
                  {static_cast<png_byte>(i * 40), static_cast<png_byte>(255 - i), static_cast<png_byte>(i * 7)});
          // Only the first two palette entries get an alpha value.
          if (transparency && palette) p.paletteAlpha = {0, 128};
          // The transparent grey is the middle of the range, 127 at depth 8.
          if (transparency && grey) p.transparent = static_cast<std::uint16_t>(top / 2);
          Bytes png = encodePng(p);
          // libpng's fixture encoder sets tRNS for grey and palette only; RGB gets it here.
          if (transparency && type.colourType == PNG_COLOR_TYPE_RGB) png = withChunk(png, "tRNS", Bytes(6, 0));
          const std::string name = std::string(type.name) + std::to_string(depth) + (interlaced ? "-interlaced" : "") +
                                   (transparency ? "-trns" : "");
          put("png", name + ".png", png);
          if (!interlaced && !transparency) {
            // At depth 16 the chunk declares 12 significant bits, fewer than the depth; at every
            // other depth it declares the depth itself.
            const std::uint8_t bits = static_cast<std::uint8_t>(depth == 16 ? 12 : depth);
            // A palette image's sBIT describes the RGB of its entries, so it has three bytes
            // whatever the channel count.
            const std::size_t count = palette ? 3 : static_cast<std::size_t>(channelsOf(type.colourType));
            put("png", name + "-sbit.png", withChunk(png, "sBIT", Bytes(count, bits)));
          }
        }
  // Only three samples are set; the picture's other fields keep PngPicture's defaults.
  PngPicture small;
  small.samples = {10, 20, 30};
  const Bytes png = encodePng(small);
  // The explicit length of 14 keeps the zero byte that ends the tEXt keyword; without it the
  // string would stop after "Comment".
  const std::string text("Comment\0a seed", 14);
  put("png", "text.png", withChunk(png, "tEXt", Bytes(text.begin(), text.end())));
}

void jpegSeeds() {
  for (int components : {1, 3, 4}) {
    const std::string name = components == 1 ? "grey" : components == 3 ? "colour" : "cmyk";
    // At 9x7 the picture leaves partial 8x8 blocks at its right and bottom edges, while 16x16
    // fills its blocks exactly.
    for (const auto& [w, h] : {std::pair{9, 7}, std::pair{16, 16}}) {
      Bytes samples;
      // i*13 wraps modulo 256 in the cast.
      for (int i = 0; i < w * h * components; ++i) samples.push_back(static_cast<std::uint8_t>(i * 13));
      const std::string size = std::to_string(w) + "x" + std::to_string(h);
      put("jpeg", name + "-" + size + ".jpg", encodeJpeg(w, h, components, samples));
      put("jpeg", name + "-" + size + "-progressive.jpg", encodeProgressiveJpeg(w, h, components, samples));
    }
  }
  // An 8x8 grey picture whose samples are all 9.
  put("jpeg", "many-scans.jpg", encodeProgressiveJpeg(8, 8, 1, Bytes(64, 9), true));
}

void textSeeds() {
  // The exponent of the two far-out texts at the end of the list: a quarter of mp_exp_t's maximum,
  // written in decimal.
  const std::string bound = std::to_string(std::numeric_limits<mp_exp_t>::max() / 4);
  const std::string numbers[] = {"1.5e3",
                                 "  -0.25",
                                 "+1.5",
                                 "",
                                 "nan",
                                 "inf",
                                 "1,5",
                                 "0.1",
                                 "1.e+0",
                                 "-2.5e-1",
                                 "0.e-1",
                                 "1@5",
                                 "1 2e5",
                                 "123456789012345678901234567890e+5",
                                 "0.00000000000000000000000001",
                                 "-7E-300",
                                 "1e+" + bound,
                                 "-1e-" + bound};
  // One counter numbers every seed: the 18 numbers give number/ the even names and spin/ the odd
  // ones, and the typed texts continue from typed36.
  int n = 0;
  for (const std::string& text : numbers) {
    // The first byte picks the precision (768 bits for 4).
    putText("number", "text" + std::to_string(n++), std::string(1, '\4') + text);
    putText("spin", "text" + std::to_string(n++), text);
  }
  // These texts go to the spin corpus only.
  const char* typed[] = {"1e+5",    "1e5", "nan+nani", "-inf", "12ul",    "12u", "1.5fi", "3+4i",
                         "1.5e-3l", "+",   ".",        "1..2", "1e+5e+6", "abc", "100000"};
  for (const char* text : typed) putText("spin", "typed" + std::to_string(n++), text);
}

}  // namespace

int main(int argc, char** argv) {
  // Exactly one argument, the output folder.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s folder\n", argv[0]);
    return 2;
  }
  root = argv[1];
  // Clears the seeds of an earlier run; put then recreates each subfolder as it is needed.
  fs::remove_all(root);
  pngSeeds();
  jpegSeeds();
  textSeeds();
  return 0;
}
