// Turns an iteration-count grid into packed pixels on a 1536-step hue wheel.
#pragma once

#include <cstdint>
#include <vector>

#include "Ccanvas.h"
#include "PackedPixel.h"

class Coloring {
 public:
  virtual ~Coloring() = default;

  virtual int paint(const Ccanvas& c);
  // Makes room for a paint of a w x h grid, keeping the picture now held, so that paint allocates nothing
  // then; room beyond both is given back. 0, or -1 when the room cannot be had (the array is left as it was).
  virtual int reserve(int w, int h);
  virtual int setStep(int n);
  virtual int getStep() const;
  virtual int setPhase(int n);
  virtual int getPhase() const;
  virtual PackedPixel hsvToRgb(int h, int s, int v) const;
  // The array itself, row-major from the top; the next paint may reallocate it.
  virtual const std::vector<PackedPixel>& getPixels() const;

  static uint32_t rgb(uint8_t r, uint8_t g, uint8_t b);

  std::vector<PackedPixel> pixels;
  int width = 0;   // of the last painted grid
  int height = 0;
  int step = 10;
  int phase = 0;
};
