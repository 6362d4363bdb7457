// The converters against what the system's own give, as measured into the
// code-page tables: every UTF-16 unit, every byte and every pair of bytes,
// and long byte strings, in each ANSI code page. On Windows this checks the
// system against the tables; elsewhere the program's converters.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "ReferenceTable.h"
#include "platform/CodePage.h"

namespace {

constexpr unsigned kCodePages[] = {874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};

std::string Hex(std::string_view bytes) {
    std::string out;
    char two[4];
    for (char c : bytes) {
        std::snprintf(two, sizeof two, "%02X ", unsigned(static_cast<unsigned char>(c)));
        out += two;
    }
    return out;
}

std::string Hex(std::u16string_view units) {
    std::string out;
    char four[8];
    for (char16_t u : units) {
        std::snprintf(four, sizeof four, "%04X ", unsigned(u));
        out += four;
    }
    return out;
}

// Counts the differences and shows the first few.
class Differences {
public:
    explicit Differences(unsigned codePage, const char* what) : m_codePage(codePage), m_what(what) {}
    ~Differences() {
        EXPECT_EQ(m_count, 0u) << m_what << " differing in code page " << m_codePage << ", for example:\n"
                               << m_examples;
    }
    void Add(const std::string& input, const std::string& ours, const std::string& measured) {
        if (++m_count <= 8) m_examples += "  " + input + "-> " + ours + "instead of " + measured + "\n";
    }

private:
    unsigned m_codePage;
    const char* m_what;
    unsigned m_count = 0;
    std::string m_examples;
};

class MeasuredTables : public testing::TestWithParam<unsigned> {
protected:
    void SetUp() override {
        const platform::CodePageTable* table = platform::FindCodePageTable(GetParam());
        ASSERT_NE(table, nullptr);
        std::string why;
        ASSERT_TRUE(m_reference.Read(*table, why)) << why;
    }
    ReferenceTable m_reference;
};

TEST_P(MeasuredTables, EveryUnitEncodesAsMeasured) {
    Differences differences(GetParam(), "units");
    for (unsigned u = 0; u < 0x10000; ++u) {
        const char16_t unit = static_cast<char16_t>(u);
        const std::string ours = platform::WideCharToMultiByte(GetParam(), std::u16string_view(&unit, 1));
        if (ours != m_reference.Encode(unit)) differences.Add(Hex(std::u16string(1, unit)), Hex(ours), Hex(m_reference.Encode(unit)));
    }
}

// Every byte alone and every pair, zero bytes included, covers each way a
// byte string can start.
TEST_P(MeasuredTables, EveryByteAndPairDecodesAsMeasured) {
    Differences differences(GetParam(), "byte sequences");
    for (unsigned first = 0; first < 256; ++first) {
        for (int second = -1; second < 256; ++second) {
            std::string bytes(1, static_cast<char>(first));
            if (second >= 0) bytes += static_cast<char>(second);
            const std::u16string ours = platform::MultiByteToWideChar(GetParam(), bytes);
            const std::u16string measured = m_reference.Decode(bytes);
            if (ours != measured) differences.Add(Hex(bytes), Hex(ours), Hex(measured));
        }
    }
}

// Long strings thick with lead bytes and zero bytes: a lead byte takes its
// trail byte along wherever it stands.
TEST_P(MeasuredTables, LongByteStringsDecodeAsMeasured) {
    Differences differences(GetParam(), "byte strings");
    std::mt19937 random(GetParam());
    for (int round = 0; round < 200; ++round) {
        std::string bytes(1 + random() % 300, '\0');
        for (char& b : bytes) {
            const unsigned pick = random() % 8;
            b = static_cast<char>(pick == 0 ? 0 : pick < 4 ? 0x80 + random() % 0x80 : random() % 0x100);
        }
        const std::u16string ours = platform::MultiByteToWideChar(GetParam(), bytes);
        const std::u16string measured = m_reference.Decode(bytes);
        if (ours != measured) differences.Add(Hex(bytes), Hex(ours), Hex(measured));
    }
}

// A text converts unit by unit: a long text gives the bytes of its units.
TEST_P(MeasuredTables, LongTextsEncodeUnitByUnit) {
    Differences differences(GetParam(), "texts");
    std::mt19937 random(GetParam() + 1);
    for (int round = 0; round < 200; ++round) {
        std::u16string text(1 + random() % 300, u'\0');
        std::string measured;
        for (char16_t& u : text) {
            u = static_cast<char16_t>(random() % 2 ? random() % 0x3000 : random() % 0x10000);
            measured += m_reference.Encode(u);
        }
        const std::string ours = platform::WideCharToMultiByte(GetParam(), text);
        if (ours != measured) differences.Add(Hex(text), Hex(ours), Hex(measured));
    }
}

INSTANTIATE_TEST_SUITE_P(AnsiCodePages, MeasuredTables, testing::ValuesIn(kCodePages),
                         [](const testing::TestParamInfo<unsigned>& info) { return std::to_string(info.param); });

}  // namespace
