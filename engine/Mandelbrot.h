// The escape-time engine: a view of the plane, a grid and the threads that fill it.
#pragma once

#include <gmp.h>
#include <mpfr.h>

#include <functional>

#include "Ccanvas.h"
#include "gmpp.h"

class Mandelbrot {
 public:
  Mandelbrot();
  virtual ~Mandelbrot() = default;

  // The machine's processor count, read once; the engine's default thread count.
  static int processorCount();
  virtual int getTotalCpus() const;  // processorCount(), not the current setting
  virtual int setCpus(int n);
  virtual int setSize(int w, int h);  // -1 for a side below 1 or a grid that cannot be allocated
  // setSize as one step of a larger change (Ccanvas::resizeWith): -1, the canvas as it was, also when
  // `alongside` refuses the size.
  virtual int setSizeWith(int w, int h, const std::function<bool()>& alongside);
  virtual int setCenterDouble(double x, double y);
  virtual int setCenter(gmpp::mpfRef x, gmpp::mpfRef y);
  virtual int setZoomDouble(double z);
  virtual int setZoom(gmpp::mpfRef z);
  virtual int setMaxCount(int n);
  virtual int getWidth() const;
  virtual int getHeight() const;
  virtual int calcReal();
  virtual void calcRowReal(Ccanvas& grid, int row, long double cx, long double cy, long double zoom) const;
  virtual int calcMpfr();
  virtual void calcRowMpfr(Ccanvas& grid, int row, int precBits, __mpf_struct cx, __mpf_struct cy,
                           __mpf_struct zoom) const;
  virtual Ccanvas& getCanvas();

  gmpp::mpfRef centerX;
  gmpp::mpfRef centerY;
  gmpp::mpfRef zoom;
  mpfr_rnd_t rounding;
  Ccanvas canvas;

 private:
  int cpus;
};
