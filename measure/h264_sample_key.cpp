#include "measure/h264_sample_key.h"

#include <algorithm>
#include <array>
#include <limits>

namespace ovalith::measure {

namespace {

// NAL unit types the parser acts on (ITU-T H.264 table 7-1).
constexpr int kSlice = 1;
constexpr int kIdrSlice = 5;
constexpr int kSei = 6;
constexpr int kRecoveryPoint = 6;  // SEI payload type

// Bytes of a slice read: its header byte and the start of its slice header, enough for
// first_mb_in_slice and slice_type with room for emulation prevention bytes.
constexpr std::int64_t kSliceStart = 24;
// A NAL unit before the first slice longer than this is not walked (parameter sets, SEI
// and delimiters are far smaller in recordings).
constexpr std::int64_t kLongestOther = 64 * 1024;

// The RBSP of NAL unit bytes as FFmpeg's ff_h2645_extract_rbsp makes it: each 00 00 03
// loses its 03, and a start code (00 00 01 or 00 00 02) ends the unit. The bytes it took:
// fewer than `in` has when a start code cut it short.
std::size_t Unescape(std::span<const std::uint8_t> in, std::vector<std::uint8_t>& out) {
    out.clear();
    std::size_t si = 0;
    while (si + 2 < in.size()) {
        if (in[si + 2] > 3) {
            out.push_back(in[si++]);
            out.push_back(in[si++]);
        } else if (in[si] == 0 && in[si + 1] == 0 && in[si + 2] != 0) {
            if (in[si + 2] != 3) {
                return si;
            }
            out.push_back(0);
            out.push_back(0);
            si += 3;
            continue;
        }
        out.push_back(in[si++]);
    }
    out.insert(out.end(), in.begin() + static_cast<std::ptrdiff_t>(si), in.end());
    return in.size();
}

// Bits of an RBSP, most significant first; reading past its end fails.
class Bits {
public:
    explicit Bits(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::optional<int> Bit() {
        if (m_at >= m_bytes.size() * 8) {
            return std::nullopt;
        }
        const int bit = m_bytes[m_at / 8] >> (7 - m_at % 8) & 1;
        ++m_at;
        return bit;
    }

    // An Exp-Golomb code of at most `maxZeros` leading zero bits, as its value.
    std::optional<std::uint64_t> Golomb(int maxZeros) {
        int zeros = 0;
        while (true) {
            const std::optional<int> bit = Bit();
            if (!bit) {
                return std::nullopt;
            }
            if (*bit == 1) {
                break;
            }
            if (++zeros > maxZeros) {
                return std::nullopt;
            }
        }
        std::uint64_t value = 1;
        for (int i = 0; i < zeros; ++i) {
            const std::optional<int> bit = Bit();
            if (!bit) {
                return std::nullopt;
            }
            value = value << 1 | static_cast<std::uint64_t>(*bit);
        }
        return value - 1;
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_at = 0;
};

// An SEI NAL unit's RBSP (header byte first) walked message by message: true when every
// message lies inside it, none is a recovery point, and the rbsp trailing bits (one 0x80
// byte) end it. The parser reads no further messages than these, so it finds no recovery
// point either; anything else is not walked.
bool SeiWithoutRecoveryPoint(std::span<const std::uint8_t> rbsp) {
    std::size_t at = 1;
    const auto number = [&rbsp, &at]() -> std::optional<std::size_t> {
        std::size_t value = 0;
        while (at < rbsp.size()) {
            const std::uint8_t byte = rbsp[at++];
            value += byte;
            if (byte != 255) {
                return value;
            }
        }
        return std::nullopt;
    };
    while (true) {
        if (at + 1 == rbsp.size() && rbsp[at] == 0x80) {
            return true;
        }
        const std::optional<std::size_t> type = number();
        const std::optional<std::size_t> size = number();
        if (!type || !size || *size > rbsp.size() - at || *type == kRecoveryPoint) {
            return false;
        }
        at += *size;
    }
}

// A non-IDR slice's key flag from its first RBSP bytes (header byte first): the parser
// keys a P or B slice only after a recovery point, which the walk has ruled out; an I
// slice it keys also when its parameter sets allow one reference frame, which this walk
// does not read.
SampleKey SliceKey(std::span<const std::uint8_t> rbsp) {
    Bits bits(rbsp.subspan(std::min<std::size_t>(1, rbsp.size())));
    // first_mb_in_slice, read as get_ue_golomb_long does (up to 31 leading zeros), then
    // slice_type as get_ue_golomb_31 does (a code within 9 bits).
    if (!bits.Golomb(31)) {
        return SampleKey::Unknown;
    }
    const std::optional<std::uint64_t> sliceType = bits.Golomb(4);
    if (!sliceType || *sliceType % 5 == 2) {
        return SampleKey::Unknown;
    }
    return SampleKey::NotKey;
}

}  // namespace

std::optional<int> AvccNalLengthSize(std::span<const std::uint8_t> extradata) {
    if (extradata.size() < 7 || extradata[0] != 1) {
        return std::nullopt;
    }
    return (extradata[4] & 3) + 1;
}

SampleKey H264SampleKeys::Classify(ByteReader& bytes, std::int64_t pos, std::int64_t size) {
    const std::int64_t prefix = m_nalLengthSize;
    if (prefix < 1 || prefix > 4 || pos < 0 || size <= 0 ||
        pos > std::numeric_limits<std::int64_t>::max() - size) {
        return SampleKey::Unknown;
    }
    std::array<std::uint8_t, 4 + kSliceStart> head{};
    std::int64_t at = 0;
    // As parse_nal_units walks a sample with length prefixes: it stops, with no picture
    // found, where no more than a prefix is left or a length is 0, negative as an int, or
    // runs past the sample.
    while (at < size - prefix) {
        const std::int64_t headSize = std::min<std::int64_t>(prefix + kSliceStart, size - at);
        if (!bytes.ReadAt(pos + at, std::span(head.data(), static_cast<std::size_t>(headSize)))) {
            return SampleKey::Unknown;
        }
        std::uint32_t length = 0;
        for (std::int64_t i = 0; i < prefix; ++i) {
            length = length << 8 | head[static_cast<std::size_t>(i)];
        }
        at += prefix;
        if (length == 0 || length > std::numeric_limits<std::int32_t>::max() ||
            length > size - at) {
            return SampleKey::Unknown;
        }
        const int type = head[static_cast<std::size_t>(prefix)] & 0x1f;
        if (type == kIdrSlice) {
            return SampleKey::Key;
        }
        const auto inHead = std::span<const std::uint8_t>(
            head.data() + prefix,
            static_cast<std::size_t>(std::min<std::int64_t>(length, headSize - prefix)));
        if (type == kSlice) {
            Unescape(inHead, m_rbsp);
            // Where only the slice's start was read, its last two bytes might yet be cut
            // off or unescaped by the bytes after them.
            if (inHead.size() < length) {
                m_rbsp.resize(m_rbsp.size() >= 2 ? m_rbsp.size() - 2 : 0);
            }
            return SliceKey(m_rbsp);
        }
        if (length > kLongestOther) {
            return SampleKey::Unknown;
        }
        m_nal.assign(inHead.begin(), inHead.end());
        if (inHead.size() < length) {
            m_nal.resize(length);
            const auto rest = std::span(m_nal).subspan(inHead.size());
            if (!bytes.ReadAt(pos + at + static_cast<std::int64_t>(inHead.size()), rest)) {
                return SampleKey::Unknown;
            }
        }
        // A start code inside the unit would send the parser on by start codes.
        if (Unescape(m_nal, m_rbsp) != m_nal.size() ||
            (type == kSei && !SeiWithoutRecoveryPoint(m_rbsp))) {
            return SampleKey::Unknown;
        }
        at += length;
    }
    return SampleKey::Unknown;
}

}  // namespace ovalith::measure
