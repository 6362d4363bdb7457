// A private folder for one test's files, removed with them at the end, and
// the few ways the tests make files in it.
#pragma once

#if !defined(_WIN32)
#include <stdlib.h>
#endif

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

class TempFolder {
public:
    // In the system's temporary folder, or under `base`.
    explicit TempFolder(std::filesystem::path base = std::filesystem::temp_directory_path()) {
#if defined(_WIN32)
        // No mkdtemp there: random names until one is new.
        std::random_device random;
        for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
            const auto candidate = base / ("bw-files-" + std::to_string(random()));
            std::error_code ec;
            if (std::filesystem::create_directory(candidate, ec)) m_path = candidate;
        }
#else
        std::string pattern = (base / "bw-files-XXXXXX").string();
        if (::mkdtemp(pattern.data())) m_path = pattern;
#endif
    }
    ~TempFolder() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

    static void Write(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::filesystem::path m_path;
};

// Bytes that differ from piece to piece, so that a piece digested twice,
// left out or out of order changes the result.
inline std::vector<uint8_t> Pattern(size_t size, uint64_t seed = 0x9E3779B97F4A7C15) {
    std::vector<uint8_t> bytes(size);
    uint64_t x = seed;
    for (auto& b : bytes) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        b = static_cast<uint8_t>(x);
    }
    return bytes;
}

inline std::u16string U16(const std::filesystem::path& p) { return p.u16string(); }
