// Fuzzes the INI reader and writer: any bytes must index without a crash, the
// index must agree with a plain first-match scan even when the bytes arrive in
// tiny pieces, and an edit must set its key while every other key keeps its value.
//
// Input: "section\x1Fkey\x1Fvalue\x1Ftext"; with fewer separators the whole
// input is the text and fixed names are used.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_source.h"
#include "settings/ini_text.h"

namespace {

using namespace ovalith::ini;

// Hands out at most `piece` bytes per read, so lines straddle many reads.
class PieceSource : public ovalith::platform::ByteSource {
public:
    PieceSource(std::string bytes, std::size_t piece) : m_bytes(std::move(bytes)), m_piece(piece) {}
    std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) const override {
        return m_bytes.ReadAt(offset, buffer, std::min(size, m_piece));
    }
    std::uint64_t Size() const override { return m_bytes.Size(); }

private:
    ovalith::platform::StringSource m_bytes;
    std::size_t m_piece;
};

// The plain reading of the rules: first section of the name, first key in it.
std::optional<std::string> ScanFor(std::string_view text, std::string_view section,
                                   std::string_view key) {
    IniLineReader reader(text);
    IniLine line;
    bool seen = false;
    bool inside = false;
    while (reader.Next(line)) {
        if (line.kind == LineKind::Section) {
            if (inside) return std::nullopt;
            inside = !seen && NamesEqual(line.name, Trim(section));
            seen = seen || inside;
        } else if (inside && line.kind == LineKind::Key && NamesEqual(line.name, Trim(key))) {
            return std::string(Unquote(line.value));
        }
    }
    return std::nullopt;
}

void Check(bool ok) {
    if (!ok) std::abort();
}

// Up to 40 (section, key) pairs named in text, with the section each belongs to.
std::vector<std::pair<std::string, std::string>> SomeKeys(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> keys;
    IniLineReader reader(text);
    IniLine line;
    std::string section;
    while (reader.Next(line) && keys.size() < 40) {
        if (line.kind == LineKind::Section) section = line.name;
        if (line.kind == LineKind::Key) keys.emplace_back(section, line.name);
    }
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t sep = input.find('\x1F', start);
        if (sep == std::string_view::npos) break;
        parts.push_back(input.substr(start, sep - start));
        start = sep + 1;
    }
    const bool named = parts.size() == 3;
    const std::string_view section = named ? parts[0] : "String";
    const std::string_view key = named ? parts[1] : "Calc.Days";
    const std::string_view value = named ? parts[2] : "7";
    const std::string text(named ? input.substr(start) : input);

    const std::size_t piece = 1 + size % 7;
    const IniIndex index(std::make_shared<PieceSource>(text, piece));
    Check(index.Find(section, key) == ScanFor(text, section, key));
    const auto others = SomeKeys(text);
    for (const auto& [s, k] : others) Check(index.Find(s, k) == ScanFor(text, s, k));

    const auto edited = EditIniText(text, section, key, value, "\n");
    Check(edited.has_value() == IsWritable(section, key, value));
    if (!edited) return 0;
    const IniIndex after(std::make_shared<ovalith::platform::StringSource>(*edited));
    Check(after.Find(section, key) == std::string(value));
    for (const auto& [s, k] : others) {
        if (NamesEqual(Trim(s), Trim(section)) && NamesEqual(Trim(k), Trim(key))) continue;
        Check(after.Find(s, k) == ScanFor(text, s, k));
    }
    return 0;
}
