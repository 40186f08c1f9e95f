// The engine: the view, the grid, and the rows computed on every thread on either path.
#include "Mandelbrot.h"

#include <windows.h>

#include <cmath>
#include <limits>
#include <new>
#include <optional>
#include <stdexcept>

#include "EscapeRadius.h"
#include "ExtendedKernel.h"
#include "MpfrKernel.h"
#include "PixelToPlane.h"
#include "RepeatWatch.h"
#include "RowPool.h"

namespace {

// The numbers of one MPFR row, all at its precision, cleared on every way out of the row.
struct MpfrRowNumbers {
  MpfrRowNumbers(mpfr_prec_t p, mpfr_rnd_t rnd) {
    mpfr_inits2(p, halfWidth, halfHeight, divisor, x0, y0, cr, ci, x, y, xn, yn, xx, yy, modulus, limit, savedX, savedY,
                static_cast<mpfr_ptr>(nullptr));
    mpfr_set_d(limit, EscapeRadius::modulus, rnd);  // below 14 bits the radius itself is rounded
  }
  ~MpfrRowNumbers() {
    mpfr_clears(halfWidth, halfHeight, divisor, x0, y0, cr, ci, x, y, xn, yn, xx, yy, modulus, limit, savedX, savedY,
                static_cast<mpfr_ptr>(nullptr));
  }
  MpfrRowNumbers(const MpfrRowNumbers&) = delete;
  MpfrRowNumbers& operator=(const MpfrRowNumbers&) = delete;

  mpfr_t halfWidth, halfHeight, divisor, x0, y0;  // the row's view: see pixelToPlane
  mpfr_t cr, ci;
  mpfr_t x, y, xn, yn, xx, yy, modulus, limit, savedX, savedY;  // the orbit
};

// The escape count of c = (v.cr, v.ci) in MPFR calls, every step rounded in `rnd`.
int escapeCount(MpfrRowNumbers& v, int maxCount, mpfr_rnd_t rnd) {
  mpfr_set_si(v.x, 0, rnd);
  mpfr_set_si(v.y, 0, rnd);
  mpfr_set_si(v.xx, 0, rnd);
  mpfr_set_si(v.yy, 0, rnd);
  mpfr_set_si(v.savedX, 0, rnd);
  mpfr_set_si(v.savedY, 0, rnd);
  RepeatWatch watch;
  for (int j = 0; j < maxCount; ++j) {
    mpfr_mul(v.yn, v.x, v.y, rnd);
    mpfr_mul_2ui(v.yn, v.yn, 1, rnd);  // x*y + y*x, exactly
    mpfr_add(v.yn, v.yn, v.ci, rnd);
    mpfr_sub(v.xn, v.xx, v.yy, rnd);
    mpfr_add(v.xn, v.xn, v.cr, rnd);
    mpfr_sqr(v.xx, v.xn, rnd);  // also the next iteration's x*x
    mpfr_sqr(v.yy, v.yn, rnd);
    mpfr_add(v.modulus, v.xx, v.yy, rnd);
    mpfr_sqrt(v.modulus, v.modulus, rnd);
    if (mpfr_greater_p(v.modulus, v.limit)) return j;
    mpfr_swap(v.x, v.xn);
    mpfr_swap(v.y, v.yn);
    if (mpfr_equal_p(v.x, v.savedX) && mpfr_equal_p(v.y, v.savedY)) break;  // a cycle: never escapes
    if (watch.timeToSave()) {
      mpfr_set(v.savedX, v.x, rnd);
      mpfr_set(v.savedY, v.y, rnd);
    }
  }
  return NO_ESCAPE;
}

// A grid too large to allocate leaves the canvas as it was.
bool tryResize(Ccanvas& canvas) {
  return allocated([&] { canvas.resize(); });
}

}  // namespace

Mandelbrot::Mandelbrot()
    : centerX(std::make_shared<gmpp::mpf>(std::string("0.0"))),
      centerY(std::make_shared<gmpp::mpf>(std::string("0.0"))),
      zoom(std::make_shared<gmpp::mpf>(std::string("1.0"))),
      rounding(mpfr_get_default_rounding_mode()),
      cpus(processorCount()) {
  canvas.width = 640;
  canvas.height = 640;
}

int Mandelbrot::processorCount() {
  static const int count = [] {
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    return info.dwNumberOfProcessors == 0 ? 1 : static_cast<int>(info.dwNumberOfProcessors);
  }();
  return count;
}

int Mandelbrot::getTotalCpus() const { return processorCount(); }

int Mandelbrot::setCpus(int n) {
  cpus = n;
  return 0;
}

int Mandelbrot::setSize(int w, int h) {
  return setSizeWith(w, h, [] { return true; });
}

int Mandelbrot::setSizeWith(int w, int h, const std::function<bool()>& alongside) {
  if (w <= 0 || h <= 0) return -1;
  return canvas.resizeWith(w, h, alongside) ? 0 : -1;
}

int Mandelbrot::setCenterDouble(double x, double y) {
  centerX = std::make_shared<gmpp::mpf>(x);
  centerY = std::make_shared<gmpp::mpf>(y);
  return 0;
}

int Mandelbrot::setCenter(gmpp::mpfRef x, gmpp::mpfRef y) {
  centerX = std::move(x);
  centerY = std::move(y);
  return 0;
}

int Mandelbrot::setZoomDouble(double z) {
  zoom = std::make_shared<gmpp::mpf>(z);
  return 0;
}

int Mandelbrot::setZoom(gmpp::mpfRef z) {
  zoom = std::move(z);
  return 0;
}

int Mandelbrot::setMaxCount(int n) {
  canvas.maxCount = n;
  return 0;
}

int Mandelbrot::getWidth() const { return canvas.width; }
int Mandelbrot::getHeight() const { return canvas.height; }
Ccanvas& Mandelbrot::getCanvas() { return canvas; }

int Mandelbrot::calcReal() {
  if (!tryResize(canvas)) return -1;  // only when the public size fields were changed behind setSize
  const long double cx = centerX->toExtended();
  const long double cy = centerY->toExtended();
  const long double z = zoom->toExtended();
  RowPool::run(canvas.height, cpus, [&](int row) { calcRowReal(canvas, row, cx, cy, z); });
  return 0;
}

void Mandelbrot::calcRowReal(Ccanvas& grid, int row, long double cx, long double cy, long double zoom) const {
  std::vector<Cpix>& cells = grid.checkedRow(row);
  ExtendedKernel::row(ExtendedKernel::inUse, cells.data(), row, grid.width, grid.height, cx, cy, zoom,
                      grid.maxCount);
}

int Mandelbrot::calcMpfr() {
  if (!tryResize(canvas)) return -1;
  RowPool::run(canvas.height, cpus, [&](int row) {
    calcRowMpfr(canvas, row, gmpp::precisionBits, centerX->value(), centerY->value(), zoom->value());
  });
  return 0;
}

void Mandelbrot::calcRowMpfr(Ccanvas& grid, int row, int precBits, __mpf_struct cx, __mpf_struct cy,
                             __mpf_struct zoomValue) const {
  std::vector<Cpix>& cells = grid.checkedRow(row);
  // MPFR takes no fewer than 2 bits here; a smaller precision (the program accepts 1) computes at 2.
  const mpfr_prec_t p = precBits < 2 ? 2 : precBits;
  const mpfr_rnd_t rnd = rounding;
  MpfrRowNumbers v(p, rnd);
  mpfr_set_si(v.halfWidth, grid.width, rnd);  // the width first, a factor of the divisor
  mpfr_set_f(v.divisor, &zoomValue, rnd);
  mpfr_mul(v.divisor, v.divisor, v.halfWidth, rnd);
  mpfr_div_ui(v.halfWidth, v.halfWidth, 2, rnd);
  mpfr_set_si(v.halfHeight, grid.height, rnd);
  mpfr_div_ui(v.halfHeight, v.halfHeight, 2, rnd);
  mpfr_set_f(v.x0, &cx, rnd);
  mpfr_set_f(v.y0, &cy, rnd);
  pixelToPlane(v.ci, row, v.halfHeight, v.divisor, v.y0, rnd);

  // Under rounding to nearest the limb kernel gives the same values; the calls take the other modes and
  // what the kernel leaves (a c that is not finite, the ends of the exponent range).
  std::optional<MpfrKernel> kernel;
  if (rnd == MPFR_RNDN) kernel.emplace(p);
  for (int col = 0; col < grid.width; ++col) {
    Cpix& cell = cells[static_cast<std::size_t>(col)];
    cell.count = NO_ESCAPE;
    if (grid.maxCount <= 0) continue;
    pixelToPlane(v.cr, col, v.halfWidth, v.divisor, v.x0, rnd);
    const std::optional<int> count = kernel ? kernel->count(v.cr, v.ci, grid.maxCount) : std::nullopt;
    cell.count = count ? *count : escapeCount(v, grid.maxCount, rnd);
  }
}
