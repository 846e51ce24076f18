#pragma once
// Fnv1a: the 64-bit FNV-1a hash, fed in pieces. A cheap fingerprint for
// telling data apart (replays compare states and files by it), not a
// defence against anyone who means harm.

#include <cstdint>
#include <string_view>

namespace Engine {

class Fnv1a {
public:
    void Add(std::string_view bytes) {
        for (const char c : bytes) m_hash = (m_hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    }
    [[nodiscard]] std::uint64_t value() const { return m_hash; }

private:
    std::uint64_t m_hash = 0xcbf29ce484222325ull;
};

}  // namespace Engine
