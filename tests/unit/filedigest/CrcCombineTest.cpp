// Joined CRCs of the parts of a message equal the CRC of the whole, however
// it is cut, empty parts included.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "TempFolder.h"
#include "digest/Crc.h"
#include "digest/CrcCombine.h"

namespace {

TEST(CrcCombine, AnySplitGivesTheOnePassResult) {
    const std::vector<uint8_t> data = Pattern(1 << 16);
    std::mt19937 random(7);
    for (int trial = 0; trial < 200; ++trial) {
        // The cuts always include 0 and the full size, so the parts cover the whole prefix that is
        // digested.
        std::vector<size_t> cuts{0, data.size()};
        const int parts = 1 + trial % 5;
        // Random cuts may repeat or fall on 0 or the end, which gives empty parts.
        for (int i = 1; i < parts; ++i) cuts.push_back(random() % (data.size() + 1));
        std::sort(cuts.begin(), cuts.end());
        // Every third trial digests only a random prefix; clamping the cuts to it, end 100 turns
        // cuts {0, 300, 65536} into {0, 100, 100}, whose last part is empty.
        const size_t end = trial % 3 == 0 ? random() % (data.size() + 1) : data.size();
        for (auto& c : cuts) c = std::min(c, end);
        // Starting at 0, the CRC of no bytes, so combining the first part gives that part's own
        // CRC.
        uint32_t crc32 = 0;
        uint64_t crc64 = 0;
        for (size_t i = 0; i + 1 < cuts.size(); ++i) {
            const uint8_t* p = data.data() + cuts[i];
            const size_t n = cuts[i + 1] - cuts[i];
            // The last argument is the length of the part being appended.
            crc32 = Crc32Combine(crc32, Crc32Update(p, static_cast<uint32_t>(n), 0), n);
            crc64 = Crc64Combine(crc64, Crc64Update(p, n, 0), n);
        }
        SCOPED_TRACE(trial);
        EXPECT_EQ(crc32, Crc32Update(data.data(), static_cast<uint32_t>(end), 0));
        EXPECT_EQ(crc64, Crc64Update(data.data(), end, 0));
    }
}

TEST(CrcCombine, KnownHalves) {
    const uint8_t* nine = reinterpret_cast<const uint8_t*>("123456789");
    // A 4 + 5 split of the nine digits must give the same values as one pass over them.
    EXPECT_EQ(Crc32Combine(Crc32Update(nine, 4, 0), Crc32Update(nine + 4, 5, 0), 5), 0xCBF43926u);
    EXPECT_EQ(Crc64Combine(Crc64Update(nine, 4, 0), Crc64Update(nine + 4, 5, 0), 5), 0x46A5A9388A5BEFFEull);
}

}  // namespace
