// Arbitrary-precision binary floating-point numbers over GMP, shared by reference and never changed once made.
#pragma once

#include <gmp.h>

#include <memory>
#include <string>

namespace gmpp {

// Precision in bits of every number made from now on and of every MPFR scratch value.
// -1 until the program entry sets it; a number made while it is -1 gets GMP's default precision.
extern int precisionBits;

class mpf;
// A number is shared, never copied: every operation below yields a new shared value.
using mpfRef = std::shared_ptr<const mpf>;

class mpf {
 public:
  mpf();
  explicit mpf(unsigned int u);
  explicit mpf(int i);
  explicit mpf(double d);  // exact; a NaN or an infinity gives 0
  explicit mpf(const std::string& text);  // 0 when GMP rejects the text
  virtual ~mpf();

  mpf(const mpf&) = delete;
  mpf& operator=(const mpf&) = delete;

  // Exact decimal text "d.ddde+N" / "-d.ddde-N" of every digit GMP produces at this number's precision.
  virtual std::string toString() const;
  // The number in the extended format, as the extended path reads it: the decimal text parsed.
  long double toExtended() const;

  virtual mpfRef neg() const;
  virtual mpfRef uiSub(unsigned int a) const;  // a - this
  virtual mpfRef mulUi(unsigned int a) const;
  virtual mpfRef mulSi(int a) const;
  virtual mpfRef uiDiv(unsigned int a) const;  // a / this
  virtual unsigned int getPrec() const;
  virtual void setPrec(unsigned int bits);
  virtual unsigned int getPrecDigits() const;
  virtual void setPrecDigits(unsigned int digits);

  int compare(const mpf& o) const;
  mpfRef operator+(const mpf& o) const;
  mpfRef operator-(const mpf& o) const;
  mpfRef operator*(const mpf& o) const;
  mpfRef operator/(const mpf& o) const;
  mpfRef operator+(unsigned int n) const;
  mpfRef operator-(unsigned int n) const;
  mpfRef operator/(unsigned int n) const;
  mpfRef div2exp(unsigned int n) const;
  mpfRef mul2exp(unsigned int n) const;
  mpfRef abs() const;
  mpfRef ceil() const;
  mpfRef sqrt() const;
  mpfRef floor() const;
  mpfRef trunc() const;

  // The GMP record; the MPFR path copies its header and reads the shared limbs.
  const __mpf_struct& value() const { return gmpValue; }

 protected:
  virtual void init();

 private:
  template <typename Op>
  static mpfRef make(Op op);
  friend mpfRef sqrtUi(unsigned int u);

  __mpf_struct gmpValue;
};

mpfRef abs(const mpf& x);
mpfRef ceil(const mpf& x);
mpfRef sqrt(const mpf& x);
mpfRef floor(const mpf& x);
mpfRef trunc(const mpf& x);
mpfRef sqrtUi(unsigned int u);

}  // namespace gmpp
