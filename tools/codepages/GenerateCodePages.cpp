// Writes, for each ANSI code page, what the system's converters give with
// flags 0: WideCharToMultiByte for every UTF-16 unit (one unit and its
// terminating zero, length -1, as the dialog converts) and
// MultiByteToWideChar for every byte and every pair of bytes. The program
// converts through these tables where the system's converters are not at
// hand, so this runs on Windows (or under Wine) and nowhere else.
//
// Usage: generate-code-pages FOLDER
// writes FOLDER/CodePage<N>.cpp for each code page, in the text form that
// src/platform/CodePageTable.h describes, with a line naming what measured
// it: Wine's build as `wine --version` prints it, or Windows and its version.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr unsigned kCodePages[] = {874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};

struct Measured {
    bool lead[256] = {};
    char16_t single[256] = {};
    std::vector<char16_t> pairs;   // [lead << 8 | trail], trail 1..255
    std::vector<std::string> encode;  // per unit: its bytes
};

std::u16string Decode(unsigned codePage, const char* bytes, int length) {
    wchar_t out[8] = {};
    const int n = MultiByteToWideChar(codePage, 0, bytes, length, out, 8);
    std::u16string units;
    for (int i = 0; i < n; ++i) units += static_cast<char16_t>(out[i]);
    // Length -1 counts the terminating zero; it is not part of the result.
    if (length < 0 && !units.empty() && units.back() == 0) units.pop_back();
    return units;
}

std::string Encode(unsigned codePage, char16_t unit) {
    // U+0000 is its own terminator: only an explicit length converts it.
    const wchar_t in[2] = {static_cast<wchar_t>(unit), 0};
    char out[8] = {};
    const int n = WideCharToMultiByte(codePage, 0, in, unit == 0 ? 1 : -1, out, 8, nullptr, nullptr);
    return std::string(out, n > 0 ? static_cast<size_t>(unit == 0 ? n : n - 1) : 0);
}

// A check under another Wine than the one that measured the tables can
// then hold it to the units that are Windows's own data, and no more.
std::string MeasuredUnder() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    // Through void (*)(), which any function pointer may be cast from.
    const auto find = [ntdll](const char* name) {
        return reinterpret_cast<void (*)()>(ntdll != nullptr ? GetProcAddress(ntdll, name) : nullptr);
    };
    if (const auto wineBuild = reinterpret_cast<const char* (*)()>(find("wine_get_build_id"))) return wineBuild();
    // GetVersionEx answers what the program's manifest allows; this does not.
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    const auto rtlGetVersion = reinterpret_cast<LONG(WINAPI*)(OSVERSIONINFOW*)>(find("RtlGetVersion"));
    if (rtlGetVersion == nullptr || rtlGetVersion(&version) != 0) return "Windows";
    return "Windows " + std::to_string(version.dwMajorVersion) + "." + std::to_string(version.dwMinorVersion) + "." +
           std::to_string(version.dwBuildNumber);
}

bool Fail(const char* what, unsigned codePage, unsigned value) {
    std::fprintf(stderr, "code page %u: %s (%04X)\n", codePage, what, value);
    return false;
}

bool Measure(unsigned codePage, Measured& m) {
    CPINFO info;
    if (!GetCPInfo(codePage, &info) || info.MaxCharSize > 2) return Fail("not a single- or double-byte code page", codePage, 0);
    for (int r = 0; r < MAX_LEADBYTES && info.LeadByte[r]; r += 2) {
        for (unsigned b = info.LeadByte[r]; b <= info.LeadByte[r + 1]; ++b) m.lead[b] = true;
    }
    for (unsigned b = 0; b < 256; ++b) {
        const char byte[2] = {static_cast<char>(b), 0};
        const std::u16string units = Decode(codePage, byte, b == 0 ? 1 : -1);
        if (units.size() != 1) return Fail("a byte gives other than one unit", codePage, b);
        m.single[b] = units[0];
    }
    m.pairs.assign(0x10000, 0);
    for (unsigned first = 1; first < 256; ++first) {
        for (unsigned second = 1; second < 256; ++second) {
            const char pair[3] = {static_cast<char>(first), static_cast<char>(second), 0};
            const std::u16string units = Decode(codePage, pair, -1);
            if (m.lead[first]) {
                if (units.size() != 1) return Fail("a lead byte and a trail byte give other than one unit", codePage, first << 8 | second);
                m.pairs[first << 8 | second] = units[0];
            } else if (units != std::u16string{m.single[first], m.single[second]}) {
                // Conversion would depend on more than the lead bytes.
                return Fail("a pair without lead byte is not its two bytes", codePage, first << 8 | second);
            }
        }
    }
    m.encode.resize(0x10000);
    for (unsigned u = 0; u < 0x10000; ++u) {
        m.encode[u] = Encode(codePage, static_cast<char16_t>(u));
        if (m.encode[u].empty() || m.encode[u].size() > 2) return Fail("a unit gives no or more than two bytes", codePage, u);
    }
    return true;
}

// Units in runs: "4E00" one unit, "4E00+5" five rising units from 4E00,
// "003F*7" seven times 003F.
class LineWriter {
public:
    explicit LineWriter(std::vector<std::string>& lines) : m_lines(lines) {}
    void Units(const char16_t* units, size_t count) {
        for (size_t i = 0; i < count;) {
            size_t rise = 1, same = 1;
            while (i + rise < count && units[i + rise] == units[i] + rise) ++rise;
            while (i + same < count && units[i + same] == units[i]) ++same;
            char token[24];
            if (rise >= 2) std::snprintf(token, sizeof token, "%04X+%zu", unsigned(units[i]), rise);
            else if (same >= 2) std::snprintf(token, sizeof token, "%04X*%zu", unsigned(units[i]), same);
            else std::snprintf(token, sizeof token, "%04X", unsigned(units[i]));
            Token(token);
            i += std::max(rise, same);
        }
    }
    void Token(const std::string& token) {
        if (!m_line.empty() && m_line.size() + 1 + token.size() > 100) Flush();
        if (!m_line.empty()) m_line += ' ';
        m_line += token;
    }
    void Flush() {
        if (!m_line.empty()) m_lines.push_back(m_line);
        m_line.clear();
    }

private:
    std::vector<std::string>& m_lines;
    std::string m_line;
};

std::string Hex(const std::string& bytes) {
    std::string out;
    char two[3];
    for (char c : bytes) {
        std::snprintf(two, sizeof two, "%02X", unsigned(static_cast<unsigned char>(c)));
        out += two;
    }
    return out;
}

std::vector<std::string> Lines(const Measured& m) {
    std::vector<std::string> lines;
    std::string lead = "lead";
    for (unsigned b = 0; b < 256; ++b) {
        if (m.lead[b] && (b == 0 || !m.lead[b - 1])) {
            unsigned end = b;
            while (end + 1 < 256 && m.lead[end + 1]) ++end;
            char range[16];
            std::snprintf(range, sizeof range, " %02X-%02X", b, end);
            lead += range;
        }
    }
    lines.push_back(lead);
    LineWriter writer(lines);
    lines.push_back("bytes");
    writer.Units(m.single, 256);
    writer.Flush();
    // What each unit decodes from first, in the order the sections list the
    // sequences; encoding gives that unless the unit is listed at the end.
    std::vector<std::string> first(0x10000);
    for (unsigned b = 0; b < 256; ++b) {
        if (!m.lead[b] && first[m.single[b]].empty()) first[m.single[b]] = std::string(1, static_cast<char>(b));
    }
    for (unsigned l = 0; l < 256; ++l) {
        if (!m.lead[l]) continue;
        char head[16];
        std::snprintf(head, sizeof head, "pairs %02X", l);
        lines.push_back(head);
        writer.Units(&m.pairs[l << 8 | 1], 255);
        writer.Flush();
        for (unsigned t = 1; t < 256; ++t) {
            const char16_t u = m.pairs[l << 8 | t];
            if (first[u].empty()) first[u] = std::string{static_cast<char>(l), static_cast<char>(t)};
        }
    }
    lines.push_back("encode");
    for (unsigned u = 0; u < 0x10000; ++u) {
        const std::string derived = first[u].empty() ? std::string("?") : first[u];
        if (m.encode[u] != derived) {
            char unit[8];
            std::snprintf(unit, sizeof unit, "%04X=", u);
            writer.Token(unit + Hex(m.encode[u]));
        }
    }
    writer.Flush();
    return lines;
}

bool Write(const std::string& folder, unsigned codePage, const std::string& measuredUnder,
           const std::vector<std::string>& lines) {
    const std::string name = folder + "/CodePage" + std::to_string(codePage) + ".cpp";
    std::ofstream out(name, std::ios::binary);
    out << "// Code page " << codePage << " as WideCharToMultiByte and MultiByteToWideChar give it\n"
        << "// (flags 0). Made by tools/codepages/generate.sh; do not edit.\n"
        << "// Measured under: " << measuredUnder << "\n"
        << "#include \"platform/CodePageTable.h\"\n\n"
        << "namespace platform {\n"
        << "namespace {\n"
        << "const char* const kLines[] = {\n";
    for (const std::string& line : lines) out << "    \"" << line << "\",\n";
    out << "};\n"
        << "}  // namespace\n\n"
        << "extern const CodePageTable kCodePage" << codePage << "{" << codePage
        << ", kLines, sizeof kLines / sizeof kLines[0]};\n\n"
        << "}  // namespace platform\n";
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string measuredUnder = MeasuredUnder();
    for (unsigned codePage : kCodePages) {
        Measured m;
        if (!Measure(codePage, m)) return 1;
        if (!Write(argv[1], codePage, measuredUnder, Lines(m))) {
            std::fprintf(stderr, "cannot write into %s\n", argv[1]);
            return 1;
        }
    }
    return 0;
}
