#include "core/DecimalText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The powers of ten that a double holds exactly.
const double ExactPowers[] = { 1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22 };
const int LargestExactPower = 22;

// The number's significant digits, one character each, and the decimal
// exponent of the first.
struct Significand
{
    char digits[20];
    int exponent;
};

// magnitude * 10^scale, by correctly rounded products or quotients of
// exact powers: at most 15 of them for a scale that brings a normal double
// to a few digits, so within 2^-49 of the exact value, relatively.
double Scaled(double magnitude, int scale)
{
    for (; scale > LargestExactPower; scale -= LargestExactPower)
        magnitude *= ExactPowers[LargestExactPower];
    for (; scale < -LargestExactPower; scale += LargestExactPower)
        magnitude /= ExactPowers[LargestExactPower];
    return scale >= 0 ? magnitude * ExactPowers[scale] : magnitude / ExactPowers[-scale];
}

// Up to this many digits, the number scaled to them in double arithmetic
// lies within 2e-8 of the exact one, so it rounds as the exact one does
// unless it lies this near a half; those go the exact way.
const int FastDigits = 7;
const double NearHalf = 1e-6;

// The digits of a positive normal magnitude rounded (a half away from
// zero) in double arithmetic; false when that cannot decide.
bool FastSignificand(double magnitude, int digits, Significand& out)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int binary = int(bits >> 52) - 1023;
    // floor(binary * log10(2)): the decimal exponent, or one below it.
    int exponent = (binary * 78913) >> 18;
    double scaled = Scaled(magnitude, digits - 1 - exponent);
    if (scaled >= ExactPowers[digits]) {
        ++exponent;
        scaled = Scaled(magnitude, digits - 1 - exponent);
    }
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) < NearHalf)
        return false;
    std::uint64_t n = std::uint64_t(whole) + (fraction > 0.5 ? 1 : 0);
    // Rounded up to the next power of ten.
    if (double(n) >= ExactPowers[digits]) {
        n /= 10;
        ++exponent;
    }
    for (int i = digits - 1; i >= 0; --i, n /= 10)
        out.digits[i] = char('0' + n % 10);
    out.exponent = exponent;
    return true;
}

// True when the magnitude lies exactly halfway between two numbers of that
// many significant digits at that decimal exponent, and the lower of them
// ends in an even digit. std::to_chars then gives the lower one, where a
// halfway number rounds away from zero here.
bool HalfwayAboveEven(double magnitude, int digits, int exponent)
{
    // magnitude = m * 2^e with m odd, from the number's bits.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int biased = int(bits >> 52);
    std::uint64_t m = bits & ((std::uint64_t(1) << 52) - 1);
    int e = -1074;
    if (biased > 0) {
        m |= std::uint64_t(1) << 52;
        e = biased - 1075;
    }
    if (m == 0)
        return false;
    const int zeros = __builtin_ctzll(m);
    m >>= zeros;
    e += zeros;
    // Halfway: 2 * magnitude * 10^s is an odd integer q, for the scale s
    // that puts the kept digits before the point; the lower number is then
    // (q - 1) / 2, even exactly when q is 1 more than a multiple of 4.
    // 2 * m * 2^e * 2^s * 5^s is odd only when e = -(s + 1), and then q is
    // m * 5^s, or m / 5^-s when s is negative.
    const int s = digits - 1 - exponent;
    if (e != -(s + 1))
        return false;
    if (s < 0) {
        // m < 2^53 < 5^23: a higher power of five never divides it.
        if (-s > 22)
            return false;
        std::uint64_t five = 1;
        for (int i = 0; i < -s; ++i)
            five *= 5;
        if (m % five != 0)
            return false;
        m /= five;
    }
    // 5^s leaves the remainder by 4 as it is.
    return (m & 3) == 1;
}

// The digits of a finite magnitude rounded exactly (a half away from zero).
void ExactSignificand(double magnitude, int digits, Significand& out)
{
    // d.ddddde+XX (de+XX for one digit), rounded to the nearest, to an even
    // last digit when halfway.
    char scientific[DecimalText::MaxSize + 8];
    const char* end = std::to_chars(scientific, scientific + sizeof scientific, magnitude,
                                    std::chars_format::scientific, digits - 1).ptr;
    out.digits[0] = scientific[0];
    std::memcpy(out.digits + 1, scientific + 2, size_t(digits - 1));
    // The e stands after the digits, followed by the exponent's sign and
    // digits.
    const char* e = scientific + (digits > 1 ? digits + 1 : 1);
    int exponent = 0;
    for (const char* d = e + 2; d < end; ++d)
        exponent = 10 * exponent + (*d - '0');
    out.exponent = e[1] == '-' ? -exponent : exponent;
    // An even last digit goes up by one, which never carries.
    if (HalfwayAboveEven(magnitude, digits, out.exponent))
        ++out.digits[digits - 1];
}

} // namespace

int DecimalText::Write(double v, int digits, char* out)
{
    if (std::isnan(v)) {
        std::memcpy(out, "nan", 3);
        return 3;
    }
    char* o = out;
    if (v < 0)
        *o++ = '-';
    const double magnitude = std::fabs(v);
    if (std::isinf(magnitude)) {
        std::memcpy(o, "inf", 3);
        return int(o + 3 - out);
    }

    Significand significand;
    if (digits > FastDigits || !std::isnormal(magnitude) || !FastSignificand(magnitude, digits, significand))
        ExactSignificand(magnitude, digits, significand);
    const char* const kept = significand.digits;
    const int exponent = significand.exponent;
    int size = digits;
    while (size > 1 && kept[size - 1] == '0')
        --size;

    if (exponent < -4 || exponent >= digits) {
        *o++ = kept[0];
        if (size > 1) {
            *o++ = '.';
            std::memcpy(o, kept + 1, size_t(size - 1));
            o += size - 1;
        }
        *o++ = 'e';
        *o++ = exponent < 0 ? '-' : '+';
        const int power = std::abs(exponent);
        if (power < 10)
            *o++ = '0';
        o = std::to_chars(o, o + 3, power).ptr;
    } else if (exponent >= 0) {
        // The number's whole digits are all among the kept ones.
        std::memcpy(o, kept, size_t(exponent + 1));
        o += exponent + 1;
        if (size > exponent + 1) {
            *o++ = '.';
            std::memcpy(o, kept + exponent + 1, size_t(size - exponent - 1));
            o += size - exponent - 1;
        }
    } else {
        *o++ = '0';
        *o++ = '.';
        for (int i = 0; i < -exponent - 1; ++i)
            *o++ = '0';
        std::memcpy(o, kept, size_t(size));
        o += size;
    }
    return int(o - out);
}
