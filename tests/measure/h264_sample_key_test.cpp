// The H.264 key-flag walk on small samples built byte by byte: what FFmpeg's parser keys,
// what it does not, and everything the walk must leave to reading the packet.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "measure/h264_sample_key.h"

namespace {

using ovalith::measure::AvccNalLengthSize;
using ovalith::measure::ByteReader;
using ovalith::measure::H264SampleKeys;
using ovalith::measure::SampleKey;
using Bytes = std::vector<std::uint8_t>;

// A recording in memory; reads past its end fail, and so does every read once `fail`.
class Memory : public ByteReader {
public:
    explicit Memory(Bytes bytes) : m_bytes(std::move(bytes)) {}
    bool fail = false;
    bool ReadAt(std::int64_t at, std::span<std::uint8_t> to) override {
        if (fail || at < 0 ||
            at + static_cast<std::int64_t>(to.size()) > static_cast<std::int64_t>(m_bytes.size())) {
            return false;
        }
        std::copy_n(m_bytes.begin() + at, to.size(), to.begin());
        return true;
    }

private:
    Bytes m_bytes;
};

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

// A NAL unit with a big-endian length prefix of `prefix` bytes: `header` then `body`.
Bytes Nal(std::uint8_t header, const Bytes& body, int prefix = 4) {
    const std::size_t length = body.size() + 1;
    Bytes out;
    for (int i = prefix - 1; i >= 0; --i) {
        out.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
    }
    out.push_back(header);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Slice headers: first_mb_in_slice 0 ("1"), then slice_type as Exp-Golomb, then filler.
const Bytes kIdr = Nal(0x65, {0x88, 0x84, 0x21, 0xa0});
const Bytes kP = Nal(0x41, {0x9a, 0x21, 0x6c});         // 1 00110: slice_type 5 (P)
const Bytes kB = Nal(0x01, {0xa0, 0x21, 0x6c});         // 1 010: slice_type 1 (B)
const Bytes kI = Nal(0x41, {0x88, 0x21, 0x6c});         // 1 0001000: slice_type 7 (I)
const Bytes kPBare = Nal(0x41, {});                     // a P slice's header byte alone
const Bytes kLongType = Nal(0x41, {0x80, 0x01, 0x0f});  // slice_type of 11+ bits
// SEI: user data unregistered (type 5) of 3 bytes, then rbsp trailing bits.
const Bytes kSei = Nal(0x06, {0x05, 0x03, 0xaa, 0xbb, 0xcc, 0x80});
// The same message holding 00 00 01, escaped: 00 00 03 01.
const Bytes kSeiEscaped = Nal(0x06, {0x05, 0x03, 0x00, 0x00, 0x03, 0x01, 0x80});
const Bytes kRecovery = Nal(0x06, {0x06, 0x01, 0x84, 0x80});
const Bytes kRecoveryAfter = Nal(0x06, {0x05, 0x01, 0xaa, 0x06, 0x01, 0x84, 0x80});
const Bytes kSeiTooLong = Nal(0x06, {0x05, 0x09, 0xaa, 0x80});
const Bytes kSeiNoTrailing = Nal(0x06, {0x05, 0x01, 0xaa});
const Bytes kSps = Nal(0x67, {0x42, 0xc0, 0x0d, 0xda});
const Bytes kSpsStartCode = Nal(0x67, {0x42, 0x00, 0x00, 0x01, 0x65});
const Bytes kAud = Nal(0x09, {0xf0});

struct Case {
    const char* what;
    Bytes sample;
    SampleKey expected;
    int prefix = 4;
};

TEST(H264SampleKey, KeysAsTheParserDoesOrSaysUnknown) {
    const Case cases[] = {
        {"IDR slice", kIdr, SampleKey::Key},
        {"SEI, SPS, delimiter, then IDR", Cat({kAud, kSps, kSei, kIdr}), SampleKey::Key},
        {"escaped SEI payload, then IDR", Cat({kSeiEscaped, kIdr}), SampleKey::Key},
        {"P slice", Cat({kAud, kP}), SampleKey::NotKey},
        {"B slice, after an SEI", Cat({kSei, kB}), SampleKey::NotKey},
        {"only the first slice counts", Cat({kP, kIdr}), SampleKey::NotKey},
        {"two-byte length prefixes",
         Cat({Nal(0x06, {0x05, 0x01, 0xaa, 0x80}, 2), Nal(0x65, {0x88}, 2)}), SampleKey::Key, 2},
        {"one-byte length prefixes", Nal(0x41, {0x9a}, 1), SampleKey::NotKey, 1},
        // The parser keys an I slice by its parameter sets' reference counts.
        {"non-IDR I slice", kI, SampleKey::Unknown},
        {"recovery point, then P", Cat({kRecovery, kP}), SampleKey::Unknown},
        {"recovery point after another message", Cat({kRecoveryAfter, kIdr}), SampleKey::Unknown},
        {"SEI message past its unit", Cat({kSeiTooLong, kIdr}), SampleKey::Unknown},
        {"SEI without trailing bits", Cat({kSeiNoTrailing, kIdr}), SampleKey::Unknown},
        {"start code inside a parameter set", Cat({kSpsStartCode, kIdr}), SampleKey::Unknown},
        {"slice header cut short", kPBare, SampleKey::Unknown},
        {"slice_type beyond 9 bits", kLongType, SampleKey::Unknown},
        {"no slice", Cat({kSps, kSei}), SampleKey::Unknown},
        {"no slice, stray bytes after", Cat({kSps, Bytes{0, 0, 7}}), SampleKey::Unknown},
        {"length past the sample", Bytes{0, 0, 0, 9, 0x65, 0x88}, SampleKey::Unknown},
        {"length 0", Cat({Bytes{0, 0, 0, 0}, kIdr}), SampleKey::Unknown},
        {"length negative as an int", Bytes{0x80, 0, 0, 1, 0x65, 0x88}, SampleKey::Unknown},
        {"empty", Bytes{}, SampleKey::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The sample lies after other bytes of the recording.
        const Bytes before(7, 0xee);
        Memory memory(Cat({before, c.sample, Bytes(3, 0xee)}));
        H264SampleKeys keys(c.prefix);
        EXPECT_EQ(keys.Classify(memory, static_cast<std::int64_t>(before.size()),
                                static_cast<std::int64_t>(c.sample.size())),
                  c.expected);
    }
}

TEST(H264SampleKey, AFailedReadOrABadSampleIsUnknown) {
    Memory memory(Cat({kSei, kIdr}));
    H264SampleKeys keys(4);
    const auto size = static_cast<std::int64_t>(kSei.size() + kIdr.size());
    EXPECT_EQ(keys.Classify(memory, 0, size), SampleKey::Key);
    EXPECT_EQ(keys.Classify(memory, 0, size + 1), SampleKey::Unknown);  // runs off the end
    EXPECT_EQ(keys.Classify(memory, -1, size), SampleKey::Unknown);
    EXPECT_EQ(H264SampleKeys(0).Classify(memory, 0, size), SampleKey::Unknown);
    memory.fail = true;
    EXPECT_EQ(keys.Classify(memory, 0, size), SampleKey::Unknown);
}

TEST(H264SampleKey, AvccGivesItsLengthPrefixSize) {
    const Bytes avcc = {1, 0x64, 0, 0x0d, 0xff, 0xe1, 0};
    EXPECT_EQ(AvccNalLengthSize(avcc), 4);
    EXPECT_EQ(AvccNalLengthSize(Bytes{1, 0x64, 0, 0x0d, 0xfd, 0xe1, 0}), 2);
    EXPECT_EQ(AvccNalLengthSize(Bytes{0, 0, 0, 1, 0x67, 0x64, 0}), std::nullopt);  // Annex B
    EXPECT_EQ(AvccNalLengthSize(std::span(avcc).first(6)), std::nullopt);
}

}  // namespace
