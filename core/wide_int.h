#pragma once
// A signed 128-bit integer for intermediate products that must never wrap. `WideInt` is
// the compiler's own 128-bit type where it has one; elsewhere it is `PortableInt128`, which
// gives the same results for the operations below. Defining OVALITH_PORTABLE_WIDE_INT
// selects the portable type on any compiler; the tests build the core both ways.

#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace ovalith {

/// Signed 128-bit two's-complement integer from two 64-bit words: + - * / % and the
/// comparisons, with division truncating toward zero like the built-in types. Overflow
/// wraps modulo 2^128; callers keep their values in range.
class PortableInt128 {
public:
    /// Zero.
    constexpr PortableInt128() = default;
    /// The value of any built-in integer.
    template <std::integral T>
    constexpr PortableInt128(T value)  // NOLINT(google-explicit-constructor): mirrors __int128
        : m_lo(static_cast<std::uint64_t>(value)), m_hi(SignWordOf(value)) {}

    /// The value modulo 2^64 as T, as a built-in narrowing conversion gives it.
    template <std::integral T>
    explicit constexpr operator T() const {
        return static_cast<T>(m_lo);
    }

    /// Largest value, 2^127 - 1.
    static constexpr PortableInt128 Max() {
        return Words(~std::uint64_t{0} >> 1, ~std::uint64_t{0});
    }
    /// Smallest value, -2^127.
    static constexpr PortableInt128 Min() { return Words(std::uint64_t{1} << 63, 0); }

    friend constexpr bool operator==(const PortableInt128&, const PortableInt128&) = default;
    friend constexpr bool operator<(PortableInt128 a, PortableInt128 b) {
        const auto ah = static_cast<std::int64_t>(a.m_hi);
        const auto bh = static_cast<std::int64_t>(b.m_hi);
        return ah != bh ? ah < bh : a.m_lo < b.m_lo;
    }
    friend constexpr bool operator>(PortableInt128 a, PortableInt128 b) { return b < a; }
    friend constexpr bool operator<=(PortableInt128 a, PortableInt128 b) { return !(b < a); }
    friend constexpr bool operator>=(PortableInt128 a, PortableInt128 b) { return !(a < b); }

    friend constexpr PortableInt128 operator-(PortableInt128 a) {
        return Words(~a.m_hi + (a.m_lo == 0 ? 1 : 0), ~a.m_lo + 1);
    }
    friend constexpr PortableInt128 operator+(PortableInt128 a, PortableInt128 b) {
        const std::uint64_t lo = a.m_lo + b.m_lo;
        return Words(a.m_hi + b.m_hi + (lo < a.m_lo ? 1 : 0), lo);
    }
    friend constexpr PortableInt128 operator-(PortableInt128 a, PortableInt128 b) { return a + -b; }
    friend constexpr PortableInt128 operator*(PortableInt128 a, PortableInt128 b) {
        PortableInt128 product = MultiplyWords(a.m_lo, b.m_lo);
        product.m_hi += a.m_lo * b.m_hi + a.m_hi * b.m_lo;
        return product;
    }
    friend constexpr PortableInt128 operator/(PortableInt128 a, PortableInt128 b) {
        const PortableInt128 q = DivideMagnitudes(a.Magnitude(), b.Magnitude(), nullptr);
        return a.Negative() != b.Negative() ? -q : q;
    }
    friend constexpr PortableInt128 operator%(PortableInt128 a, PortableInt128 b) {
        PortableInt128 r;
        DivideMagnitudes(a.Magnitude(), b.Magnitude(), &r);
        return a.Negative() ? -r : r;  // the remainder takes the dividend's sign
    }
    PortableInt128& operator+=(PortableInt128 b) { return *this = *this + b; }
    PortableInt128& operator-=(PortableInt128 b) { return *this = *this - b; }
    PortableInt128& operator*=(PortableInt128 b) { return *this = *this * b; }
    PortableInt128& operator/=(PortableInt128 b) { return *this = *this / b; }

private:
    template <std::integral T>
    static constexpr std::uint64_t SignWordOf(T value) {
        if constexpr (std::is_signed_v<T>) {
            return value < 0 ? ~std::uint64_t{0} : 0;
        } else {
            return 0;
        }
    }
    static constexpr PortableInt128 Words(std::uint64_t hi, std::uint64_t lo) {
        PortableInt128 v;
        v.m_hi = hi;
        v.m_lo = lo;
        return v;
    }
    constexpr bool Negative() const { return (m_hi >> 63) != 0; }
    // The absolute value as an unsigned 128-bit pattern (Min() maps to 2^127 itself).
    constexpr PortableInt128 Magnitude() const { return Negative() ? -*this : *this; }

    // The full 128-bit product of two 64-bit words, from 32-bit halves.
    static constexpr PortableInt128 MultiplyWords(std::uint64_t a, std::uint64_t b) {
        const std::uint64_t mask = 0xFFFF'FFFF;
        const std::uint64_t ll = (a & mask) * (b & mask);
        const std::uint64_t lh = (a & mask) * (b >> 32);
        const std::uint64_t hl = (a >> 32) * (b & mask);
        const std::uint64_t hh = (a >> 32) * (b >> 32);
        const std::uint64_t middle = (ll >> 32) + (lh & mask) + (hl & mask);
        return Words(hh + (lh >> 32) + (hl >> 32) + (middle >> 32), (middle << 32) | (ll & mask));
    }

    // Unsigned division of two magnitudes: one machine division when both fit in 64 bits,
    // otherwise long division, one quotient bit per step. The divisor must not be zero (as
    // for the built-in types).
    static constexpr PortableInt128 DivideMagnitudes(PortableInt128 n, PortableInt128 d,
                                                     PortableInt128* remainder) {
        if (n.m_hi == 0 && d.m_hi == 0) {  // both within 64 bits: one machine division
            if (remainder != nullptr) {
                *remainder = PortableInt128{n.m_lo % d.m_lo};
            }
            return PortableInt128{n.m_lo / d.m_lo};
        }
        PortableInt128 q;
        PortableInt128 r;
        for (int bit = 127; bit >= 0; --bit) {
            r = Words(r.m_hi << 1 | r.m_lo >> 63, r.m_lo << 1 | n.Bit(bit));
            if (!LessUnsigned(r, d)) {
                r = r - d;
                q.SetBit(bit);
            }
        }
        if (remainder != nullptr) {
            *remainder = r;
        }
        return q;
    }
    static constexpr bool LessUnsigned(PortableInt128 a, PortableInt128 b) {
        return a.m_hi != b.m_hi ? a.m_hi < b.m_hi : a.m_lo < b.m_lo;
    }
    constexpr std::uint64_t Bit(int bit) const {
        return (bit >= 64 ? m_hi >> (bit - 64) : m_lo >> bit) & 1;
    }
    constexpr void SetBit(int bit) { (bit >= 64 ? m_hi : m_lo) |= std::uint64_t{1} << (bit & 63); }

    std::uint64_t m_lo = 0;
    std::uint64_t m_hi = 0;
};

#if defined(__SIZEOF_INT128__) && !defined(OVALITH_PORTABLE_WIDE_INT)
/// The signed 128-bit integer used for wide intermediates: the compiler's own type.
__extension__ typedef __int128 WideInt;
/// Largest WideInt, 2^127 - 1 (numeric_limits knows the native type only in GNU modes).
inline constexpr WideInt kWideIntMax = ((WideInt{1} << 126) - 1) * 2 + 1;
#else
/// The signed 128-bit integer used for wide intermediates: the portable two-word type.
using WideInt = PortableInt128;
/// Largest WideInt, 2^127 - 1.
inline constexpr WideInt kWideIntMax = PortableInt128::Max();
#endif

/// `value` narrowed to T, clamped to T's limits instead of wrapping.
template <std::integral T, typename Wide>
constexpr T SaturateTo(Wide value) {
    if (value > Wide{std::numeric_limits<T>::max()}) {
        return std::numeric_limits<T>::max();
    }
    if (value < Wide{std::numeric_limits<T>::min()}) {
        return std::numeric_limits<T>::min();
    }
    return static_cast<T>(value);
}

}  // namespace ovalith
