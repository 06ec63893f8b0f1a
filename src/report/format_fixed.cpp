#include "report/format_fixed.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

constexpr int significantDigits = 18;

// |value| = 0.d1 d2 ... d18 x 10^E, rounded to nearest at the 18th digit, ties to even. The digits are
// written in the caller's array (a returned copy would stall their reading) and E is returned.
using Digits = std::array<char, significantDigits>;

// The digits of a value and how many there are: 18, or the 3 letters of "inf" and "nan".
struct Decimal {
    int E;
    int available = significantDigits;
    // Digits 10..18 when they are still to be written (writeLowerDigits): a report number rarely
    // reads past its ninth digit.
    std::uint32_t lowerNine = 0;
    bool lowerPending = false;
};

// 18 digits and E from the text of the standard library: any double, at about 100 ns. A value that
// is not finite (the format's callers should not pass one) keeps the text it has always had: its
// letters taken for digits, E = 1.
Decimal decomposeByText(double magnitude, Digits& digits)
{
    // d.ddddde+XX: 18 significant digits, correctly rounded and independent of the C locale.
    std::array<char, 32> buffer;
    const char* const end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                          std::chars_format::scientific, significantDigits - 1)
                                .ptr;
    if (!std::isfinite(magnitude)) {
        std::copy(static_cast<const char*>(buffer.data()), end, digits.data());
        return {1, static_cast<int>(end - buffer.data())};
    }
    digits[0] = buffer[0];
    std::copy_n(buffer.data() + 2, significantDigits - 1, digits.data() + 1);
    // The exponent follows "e" and its sign.
    const char* exponentAt = buffer.data() + significantDigits + 2;
    const bool negative = *exponentAt == '-';
    int exponent = 0;
    for (const char* ch = exponentAt + 1; ch != end; ++ch)
        exponent = exponent * 10 + (*ch - '0');
    return {(negative ? -exponent : exponent) + 1};
}

__extension__ using Wide = unsigned __int128;

constexpr int widestPower = 22;

constexpr std::array<Wide, widestPower + 1> powersOfTen = [] {
    std::array<Wide, widestPower + 1> powers{};
    Wide power = 1;
    for (Wide& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

constexpr std::uint64_t D18 = 1'000'000'000'000'000'000; // 10^18

constexpr std::array<char, 200> digitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// n < 10^9 as nine digits, leading zeros kept.
void writeNineDigits(char* out, std::uint32_t n)
{
    for (int at = 7; at > 0; at -= 2) {
        std::copy_n(digitPairs.data() + 2 * (n % 100), 2, out + at);
        n /= 100;
    }
    out[0] = static_cast<char>('0' + n);
}

// The same digits in integers for the magnitudes of a report, 1E-4 <= |value| < 1E18: the double is
// m x 2^e exactly, and m x 10^p fits 128 bits for p <= 22 (E guessed one short at 1E-4), so D = m x 10^p x
// 2^e is rounded at its point with nothing lost. Outside that range, the text of the standard library.
Decimal decompose(double magnitude, Digits& digits)
{
    if (!(magnitude >= 1e-4 && magnitude < 1e18))
        return decomposeByText(magnitude, digits);
    // A normal double in this range: m is its 52 stored bits and the leading 1, |value| = m x 2^e.
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int binaryExponent = static_cast<int>(bits >> 52) - 1022; // |value| in [2^(b-1), 2^b)
    const int e = binaryExponent - 53;
    // floor(log10(2^(binaryExponent - 1))) + 1: E itself or one less (78913 / 2^18 is log10(2) to
    // within the range of binaryExponent here).
    int E = ((binaryExponent - 1) * 78913 >> 18) + 1;
    // m x 2^e x 10^(18 - E): its whole part, and the rest against a half (no rest when e >= 0).
    const auto scaled = [&](int E, Wide& rest, Wide& half) {
        const Wide product = Wide{m} * powersOfTen[static_cast<std::size_t>(18 - E)];
        if (e >= 0) {
            rest = 0;
            half = 1;
            return product << e;
        }
        const Wide one = Wide{1} << -e;
        rest = product & (one - 1);
        half = one >> 1;
        return product >> -e;
    };
    Wide rest = 0;
    Wide half = 0;
    Wide whole = scaled(E, rest, half);
    if (whole >= D18)
        whole = scaled(++E, rest, half);
    auto D = static_cast<std::uint64_t>(whole);
    if (rest > half || (rest == half && (D & 1) != 0))
        ++D;
    if (D == D18) {
        D /= 10;
        ++E;
    }
    // Two halves of nine digits, two digits at a time: short chains of divisions. The lower half waits
    // until it is read.
    writeNineDigits(digits.data(), static_cast<std::uint32_t>(D / 1'000'000'000));
    return {E, significantDigits, static_cast<std::uint32_t>(D % 1'000'000'000), true};
}

// Digits up to d(last + 1) readable.
void writeLowerDigits(const Decimal& decimal, Digits& digits, int last)
{
    if (decimal.lowerPending && last >= 9)
        writeNineDigits(digits.data() + 9, decimal.lowerNine);
}

// The longest text of the precisions and decimals allowed: a sign, 18 whole digits, the separator and
// 18 decimals.
constexpr std::size_t longestText = 38;
using Text = std::array<char, longestText>;

char* writeZero(char* out, int digits, char decimalSeparator)
{
    *out++ = '0';
    if (digits > 0) {
        *out++ = decimalSeparator;
        out = std::fill_n(out, digits, '0');
    }
    return out;
}

// The text of appendFixed, written at `out`; returns its end.
char* writeFixed(char* out, double value, int precision, int digits, char decimalSeparator)
{
    if (value == 0)
        return writeZero(out, digits, decimalSeparator);
    Digits decimal;
    const Decimal decomposed = decompose(std::fabs(value), decimal);
    const int available = decomposed.available;
    int E = decomposed.E;

    const int K = std::min(E + digits, precision);
    if (K < 0)
        return writeZero(out, digits, decimalSeparator);
    // Nothing past d(K + 1) is read below.
    writeLowerDigits(decomposed, decimal, K);
    // The first K digits, rounded at the next one; beyond the last digit every digit is 0.
    char* const kept = decimal.data();
    int keptSize = std::min(K, available);
    if (K < available && kept[K] >= '5') {
        int i = K - 1;
        while (i >= 0 && kept[i] == '9')
            kept[i--] = '0';
        if (i >= 0) {
            ++kept[i];
        } else {
            kept[0] = '1';
            keptSize = 1;
            ++E;
        }
    }
    while (keptSize > 0 && kept[keptSize - 1] == '0')
        --keptSize;
    if (keptSize == 0)
        return writeZero(out, digits, decimalSeparator);

    if (value < 0)
        *out++ = '-';
    if (E > precision) {
        *out++ = kept[0];
        if (keptSize > 1) {
            *out++ = decimalSeparator;
            out = std::copy_n(kept + 1, keptSize - 1, out);
        }
        *out++ = 'E';
        return std::to_chars(out, out + 8, E - 1).ptr;
    }

    // Digit by digit: a call of memcpy or memset costs more than the few digits of a report number.
    const auto keptDigit = [&](int position) { // position 0 is d1
        return position >= 0 && position < keptSize ? kept[position] : '0';
    };
    if (E <= 0) {
        *out++ = '0';
    } else {
        for (int i = 0; i < E; ++i)
            *out++ = keptDigit(i);
    }
    if (digits > 0) {
        *out++ = decimalSeparator;
        // Decimal place k (1-based) holds digit d(E + k).
        for (int k = 1; k <= digits; ++k)
            *out++ = keptDigit(E + k - 1);
    }
    return out;
}

} // namespace

void appendFixed(std::string& text, double value, int precision, int digits, char decimalSeparator)
{
    Text written;
    const char* const end = writeFixed(written.data(), value, precision, digits, decimalSeparator);
    text.append(written.data(), static_cast<std::size_t>(end - written.data()));
}

std::string formatFixed(double value, int precision, int digits, char decimalSeparator)
{
    std::string text;
    appendFixed(text, value, precision, digits, decimalSeparator);
    return text;
}

double roundHalfToEven(double value)
{
    // The default rounding mode rounds to nearest, ties to even.
    return std::nearbyint(value);
}
