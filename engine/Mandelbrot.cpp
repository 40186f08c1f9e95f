// The engine: the view, the grid, and the rows computed on every thread on either path.
#include "Mandelbrot.h"

#include <windows.h>

#include <cmath>
#include <limits>
#include <new>
#include <optional>
#include <stdexcept>

#include "ExtendedKernel.h"
#include "MpfrKernel.h"
#include "RepeatWatch.h"
#include "RowPool.h"

namespace {

int machineProcessorCount() {
  static const int count = [] {
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    return info.dwNumberOfProcessors == 0 ? 1 : static_cast<int>(info.dwNumberOfProcessors);
  }();
  return count;
}

// The scratch numbers of one MPFR row, per thread; they hold values only while a row runs.
struct MpfrScratch {
  mpfr_t col, row, w, h, x0, y0, z, s, t, u, cr, ci, x, y, xn, yn, limit, xx, yy, savedX, savedY;
};
thread_local MpfrScratch scratch;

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
      cpus(machineProcessorCount()) {
  canvas.width = 640;
  canvas.height = 640;
}

int Mandelbrot::getTotalCpus() const { return machineProcessorCount(); }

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
  MpfrScratch& v = scratch;
  mpfr_inits2(p, v.col, v.row, v.w, v.h, v.x0, v.y0, v.z, v.s, v.t, v.u, v.cr, v.ci, v.x, v.y, v.xn, v.yn,
              v.limit, v.xx, v.yy, v.savedX, v.savedY, static_cast<mpfr_ptr>(nullptr));

  mpfr_set_si(v.w, grid.width, rnd);
  mpfr_set_si(v.h, grid.height, rnd);
  mpfr_set_f(v.x0, &cx, rnd);
  mpfr_set_f(v.y0, &cy, rnd);
  mpfr_set_f(v.z, &zoomValue, rnd);
  mpfr_set_d(v.limit, 1000000.0, rnd);
  mpfr_mul(v.s, v.z, v.w, rnd);

  mpfr_set_si(v.row, row, rnd);
  mpfr_div_ui(v.t, v.h, 2, rnd);
  mpfr_sub(v.u, v.row, v.t, rnd);
  mpfr_mul_ui(v.u, v.u, 4, rnd);
  mpfr_div(v.ci, v.u, v.s, rnd);
  mpfr_add(v.ci, v.ci, v.y0, rnd);

  // Under rounding to nearest the limb kernel gives the same values; the calls below take the other modes
  // and what the kernel leaves (a c that is not finite, the ends of the exponent range).
  std::optional<MpfrKernel> kernel;
  if (rnd == MPFR_RNDN) kernel.emplace(p);

  mpfr_div_ui(v.t, v.w, 2, rnd);
  for (int col = 0; col < grid.width; ++col) {
    Cpix& cell = cells[static_cast<std::size_t>(col)];
    cell.count = NO_ESCAPE;
    if (grid.maxCount <= 0) continue;
    mpfr_set_si(v.col, col, rnd);
    mpfr_sub(v.u, v.col, v.t, rnd);
    mpfr_mul_ui(v.u, v.u, 4, rnd);
    mpfr_div(v.cr, v.u, v.s, rnd);
    mpfr_add(v.cr, v.cr, v.x0, rnd);
    if (kernel) {
      if (const std::optional<int> count = kernel->count(v.cr, v.ci, grid.maxCount)) {
        cell.count = *count;
        continue;
      }
    }

    mpfr_set_si(v.x, 0, rnd);
    mpfr_set_si(v.y, 0, rnd);
    mpfr_set_si(v.xx, 0, rnd);
    mpfr_set_si(v.yy, 0, rnd);
    mpfr_set_si(v.savedX, 0, rnd);
    mpfr_set_si(v.savedY, 0, rnd);
    RepeatWatch watch;
    for (int j = 0; j < grid.maxCount; ++j) {
      mpfr_mul(v.yn, v.x, v.y, rnd);
      mpfr_mul_2ui(v.yn, v.yn, 1, rnd);  // x*y + y*x, exactly
      mpfr_add(v.yn, v.yn, v.ci, rnd);
      mpfr_sub(v.xn, v.xx, v.yy, rnd);
      mpfr_add(v.xn, v.xn, v.cr, rnd);
      mpfr_sqr(v.xx, v.xn, rnd);  // also the next iteration's x*x
      mpfr_sqr(v.yy, v.yn, rnd);
      mpfr_add(v.u, v.xx, v.yy, rnd);
      mpfr_sqrt(v.u, v.u, rnd);
      if (mpfr_greater_p(v.u, v.limit)) {
        cell.count = j;
        break;
      }
      mpfr_swap(v.x, v.xn);
      mpfr_swap(v.y, v.yn);
      if (mpfr_equal_p(v.x, v.savedX) && mpfr_equal_p(v.y, v.savedY)) break;  // a cycle: never escapes
      if (watch.timeToSave()) {
        mpfr_set(v.savedX, v.x, rnd);
        mpfr_set(v.savedY, v.y, rnd);
      }
    }
  }
  mpfr_clears(v.col, v.row, v.w, v.h, v.x0, v.y0, v.z, v.s, v.t, v.u, v.cr, v.ci, v.x, v.y, v.xn, v.yn, v.limit,
              v.xx, v.yy, v.savedX, v.savedY, static_cast<mpfr_ptr>(nullptr));
}
