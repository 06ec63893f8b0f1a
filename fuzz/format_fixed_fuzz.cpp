// The report's number format over any finite double, every format of the report (and any other that
// the header allows), both separators: the text equals that of a slow reference that works on the
// exact decimal expansion of the double, rounded first to 18 significant digits (ties to even), then
// to the format's digits (a half away from zero), as format_fixed.h describes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "report/format_fixed.h"

namespace {

// A natural number in base 10^9, least significant limb first.
class Natural {
public:
    explicit Natural(std::uint64_t value)
    {
        do {
            limbs_.push_back(static_cast<std::uint32_t>(value % base));
            value /= base;
        } while (value != 0);
    }

    // factor < 2^32, so that a limb times it plus the carry fits 64 bits.
    void multiply(std::uint32_t factor)
    {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product % base);
            carry = product / base;
        }
        while (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry % base));
            carry /= base;
        }
    }

    std::string decimal() const
    {
        std::string text = std::to_string(limbs_.back());
        for (auto limb = limbs_.rbegin() + 1; limb != limbs_.rend(); ++limb) {
            const std::string part = std::to_string(*limb);
            text.append(9 - part.size(), '0');
            text += part;
        }
        return text;
    }

private:
    static constexpr std::uint64_t base = 1'000'000'000;
    std::vector<std::uint32_t> limbs_;
};

// A positive decimal 0.D x 10^exponent, D without leading or trailing zeros.
struct Decimal {
    std::string digits;
    int exponent;
};

void trimTrailingZeros(std::string& digits)
{
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
}

// The exact value of a finite positive double: m x 2^e = m x 5^-e x 10^e for e < 0.
Decimal exactDecimal(double magnitude)
{
    int e2 = 0;
    const double fraction = std::frexp(magnitude, &e2);
    const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    int e = e2 - 53;
    Natural n(m);
    int decimalShift = 0;
    for (; e > 0; e -= std::min(e, 30))
        n.multiply(std::uint32_t{1} << std::min(e, 30));
    for (; e < 0; e += std::min(-e, 13)) {
        std::uint32_t power = 1;
        for (int i = 0; i < std::min(-e, 13); ++i)
            power *= 5;
        n.multiply(power);
        decimalShift -= std::min(-e, 13);
    }
    Decimal d{n.decimal(), 0};
    d.exponent = static_cast<int>(d.digits.size()) + decimalShift;
    trimTrailingZeros(d.digits);
    return d;
}

// Adds one unit in the last place of the digits; true when it carried out of the first digit.
bool increment(std::string& digits)
{
    for (auto i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

// The decimal rounded to 18 significant digits, to nearest with ties to even.
Decimal toEighteenDigits(Decimal d)
{
    constexpr std::size_t kept = 18;
    if (d.digits.size() <= kept)
        return d;
    const std::string rest = d.digits.substr(kept);
    d.digits.resize(kept);
    const bool aboveHalf =
        rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
    const bool half = rest[0] == '5' && !aboveHalf;
    if (aboveHalf || (half && (d.digits.back() - '0') % 2 == 1)) {
        if (increment(d.digits)) {
            d.digits.pop_back();
            ++d.exponent;
        }
    }
    trimTrailingZeros(d.digits);
    return d;
}

std::string zeroText(int digits, char separator)
{
    std::string text = "0";
    if (digits != 0) {
        text += separator;
        text.append(static_cast<std::size_t>(digits), '0');
    }
    return text;
}

std::string reference(double value, int precision, int digits, char separator)
{
    if (value == 0)
        return zeroText(digits, separator);
    const Decimal d = toEighteenDigits(exactDecimal(std::fabs(value)));
    // Rounded at the place 10^-q: as many decimals as asked, unless the precision allows fewer.
    const int q = std::min(digits, precision - d.exponent);
    const int keptDigits = d.exponent + q; // digits of d at places 10^-q and above
    if (keptDigits < 0)
        return zeroText(digits, separator);
    std::string n; // the value rounded, in units of 10^-q
    for (int i = 0; i < keptDigits; ++i)
        n += i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)] : '0';
    const char next =
        keptDigits < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(keptDigits)] : '0';
    if (n.empty())
        n += '0';
    if (next >= '5')
        increment(n);
    n.erase(0, std::min(n.find_first_not_of('0'), n.size() - 1));
    if (n == "0")
        return zeroText(digits, separator);

    const std::string sign = value < 0 ? "-" : "";
    const int integerDigits = static_cast<int>(n.size()) - q; // of the rounded value
    if (integerDigits > precision) {
        std::string significant = n;
        trimTrailingZeros(significant);
        std::string text = sign + significant.substr(0, 1);
        if (significant.size() > 1)
            text += separator + significant.substr(1);
        return text + "E" + std::to_string(integerDigits - 1);
    }
    std::string whole;
    std::string fraction;
    if (q >= 0) {
        const std::string padded =
            std::string(static_cast<std::size_t>(std::max(0, q + 1 - static_cast<int>(n.size()))), '0') + n;
        whole = padded.substr(0, padded.size() - static_cast<std::size_t>(q));
        fraction = padded.substr(padded.size() - static_cast<std::size_t>(q));
    } else {
        whole = n + std::string(static_cast<std::size_t>(-q), '0');
    }
    fraction.append(static_cast<std::size_t>(digits) - fraction.size(), '0');
    return sign + whole + (digits > 0 ? separator + fraction : "");
}

struct Format {
    int precision;
    int digits;
};

// The report's value lines (report_lines.h) and the core dialog's caption.
constexpr Format reportFormats[] = {{5, 3}, {8, 6}, {5, 1}, {5, 5}, {7, 3}};

double valueOf(fuzz::Input& input)
{
    switch (input.byte() % 3) {
    case 0: // any bit pattern; a non-finite one loses its top exponent bit
    {
        std::uint64_t bits = input.raw<std::uint64_t>();
        if (((bits >> 52) & 0x7FF) == 0x7FF)
            bits &= ~(std::uint64_t{1} << 62);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    case 1: // a short decimal: halves at the format's places
    {
        const std::uint64_t mantissa = input.raw<std::uint64_t>() % 100'000'000'000'000'000;
        const int exponent = static_cast<std::int8_t>(input.byte()) % 40;
        const std::string text = std::to_string(mantissa) + "e" + std::to_string(exponent);
        return std::strtod(text.c_str(), nullptr) * (input.byte() & 1 ? -1 : 1);
    }
    default: // an odd integer over a small power of two: halves at the 18th digit
    {
        const std::uint64_t m = (input.raw<std::uint64_t>() & ((std::uint64_t{1} << 53) - 1)) | 1;
        return std::ldexp(static_cast<double>(m), -static_cast<int>(input.byte() % 64));
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const std::uint8_t choice = input.byte();
    const std::uint8_t digitsChoice = input.byte();
    const char separator = input.byte() & 1 ? ',' : '.';
    Format format = reportFormats[choice % std::size(reportFormats)];
    if (choice >= 128) // any format the header allows: precision 2..18, digits 0..18
        format = {2 + choice % 17, digitsChoice % 19};
    const double value = valueOf(input);

    const std::string text = formatFixed(value, format.precision, format.digits, separator);
    const std::string expected = reference(value, format.precision, format.digits, separator);
    if (text != expected) {
        char shownValue[64];
        std::snprintf(shownValue, sizeof shownValue, "%.17g (%a)", value, value);
        fuzz::fail(std::string("formatFixed(") + shownValue + ", " + std::to_string(format.precision) + ", " +
                   std::to_string(format.digits) + ") is '" + text + "', the reference '" + expected + "'");
    }
    return 0;
}
