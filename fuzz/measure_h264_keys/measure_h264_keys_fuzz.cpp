// Feeds arbitrary bytes to the H.264 key-flag walk as a sample: whatever they hold, it
// gives an answer, reads only inside the sample, and gives the same answer again. The
// first byte picks the length prefix size (including the sizes no avcC gives).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "measure/h264_sample_key.h"

namespace {

class Sample : public ovalith::measure::ByteReader {
public:
    explicit Sample(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
    bool ReadAt(std::int64_t at, std::span<std::uint8_t> to) override {
        if (at < 0 || static_cast<std::size_t>(at) > m_bytes.size() ||
            to.size() > m_bytes.size() - static_cast<std::size_t>(at)) {
            std::abort();  // the walk read outside the sample it was given
        }
        std::copy_n(m_bytes.begin() + at, to.size(), to.begin());
        return true;
    }

private:
    std::span<const std::uint8_t> m_bytes;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::span<const std::uint8_t> sample(data + 1, size - 1);
    (void)ovalith::measure::AvccNalLengthSize(sample);
    Sample reader(sample);
    ovalith::measure::H264SampleKeys keys(data[0] % 6);
    const auto length = static_cast<std::int64_t>(sample.size());
    const ovalith::measure::SampleKey first = keys.Classify(reader, 0, length);
    if (keys.Classify(reader, 0, length) != first) {
        std::abort();
    }
    return 0;
}
