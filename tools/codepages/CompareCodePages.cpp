// Compares the code-page tables just measured with those in the source
// tree. Measured under the Wine that made the tables, all of them must
// agree. Under another Wine (or Windows), only the units the sample lists:
// the data that is Windows's own and that a Wine update has no business
// changing; the rest is the converter's and may move with it.
//
// Usage: compare-code-pages [--all] SAMPLE MEASURED TABLES
// SAMPLE is tools/codepages/sample.txt, MEASURED and TABLES are folders of
// CodePage<N>.cpp. --all compares everything whatever measured them. Exits
// with 0 when they agree, 1 when they do not, 2 when a file cannot be read.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/ConversionTables.h"

namespace fs = std::filesystem;

namespace {

constexpr const char kMeasuredUnder[] = "// Measured under: ";

struct Table {
    std::string measuredUnder;  // empty when the file does not say
    std::string text;           // the file without that line
    std::unique_ptr<platform::ConversionTables> tables;
};

// What a table can be asked: whether a byte is a lead byte, what a byte
// alone or a lead byte and a trail byte decode to, what a unit encodes to.
enum Kind { kLead, kByte, kPair, kEncode, kKinds };
constexpr const char* kKindNames[kKinds] = {"lead", "byte", "pair", "encode"};
constexpr unsigned kKindSizes[kKinds] = {0x100, 0x100, 0x10000, 0x10000};

struct Selection {
    std::vector<bool> of[kKinds] = {std::vector<bool>(0x100), std::vector<bool>(0x100), std::vector<bool>(0x10000),
                                    std::vector<bool>(0x10000)};
};

bool ReadFile(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return static_cast<bool>(in);
}

// The table's strings are the lines `    "…",` of the file, escape-free.
bool ReadTable(const fs::path& path, unsigned codePage, Table& table) {
    std::string file;
    if (!ReadFile(path, file)) return false;
    std::vector<std::string> lines;
    std::istringstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(kMeasuredUnder, 0) == 0) {
            table.measuredUnder = line.substr(sizeof kMeasuredUnder - 1);
            continue;
        }
        table.text += line + '\n';
        const size_t open = line.find_first_not_of(' ');
        if (open != std::string::npos && line.size() >= open + 3 && line[open] == '"' && line.ends_with("\",")) {
            lines.push_back(line.substr(open + 1, line.size() - open - 3));
        }
    }
    std::vector<const char*> pointers;
    for (const std::string& line : lines) pointers.push_back(line.c_str());
    table.tables = platform::TablesFromMeasured({codePage, pointers.data(), pointers.size()});
    return table.tables != nullptr;
}

// Exactly `digits` hex digits, or a decimal code page of up to five.
bool ParseHex(const std::string& text, size_t digits, unsigned& value) {
    if (text.size() != digits || text.find_first_not_of("0123456789ABCDEF") != std::string::npos) return false;
    value = static_cast<unsigned>(std::stoul(text, nullptr, 16));
    return true;
}

bool ParseCodePage(const std::string& text, unsigned& value) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    value = static_cast<unsigned>(std::stoul(text));
    return true;
}

// CodePage<N>.cpp of a folder, by N.
std::map<unsigned, fs::path> TableFiles(const fs::path& folder) {
    std::map<unsigned, fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("CodePage") || !name.ends_with(".cpp") || name.size() <= 12) continue;
        unsigned codePage = 0;
        if (ParseCodePage(name.substr(8, name.size() - 12), codePage)) files[codePage] = entry.path();
    }
    return files;
}


// Lines "CP[,CP...] KIND [FIRST[-LAST]...]", '#' to the end of a line a
// comment; "lead" without ranges means every byte.
bool ReadSample(const fs::path& path, const std::map<unsigned, fs::path>& known, std::map<unsigned, Selection>& sample) {
    std::string file;
    if (!ReadFile(path, file)) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    std::istringstream in(file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const auto bad = [&](const std::string& what) {
            std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), number, what.c_str());
            return false;
        };
        std::istringstream words(line.substr(0, line.find('#')));
        std::string codePages, kindName;
        if (!(words >> codePages)) continue;
        if (!(words >> kindName)) return bad("no kind after the code pages");
        int kind = 0;
        while (kind < kKinds && kindName != kKindNames[kind]) ++kind;
        if (kind == kKinds) return bad("unknown kind " + kindName);
        const size_t digits = kKindSizes[kind] > 0x100 ? 4 : 2;
        std::vector<std::pair<unsigned, unsigned>> ranges;
        for (std::string range; words >> range;) {
            const size_t dash = range.find('-');
            unsigned first = 0, last = 0;
            if (!ParseHex(range.substr(0, dash), digits, first) ||
                !ParseHex(dash == std::string::npos ? range : range.substr(dash + 1), digits, last) || last < first) {
                return bad("not a range of " + std::to_string(digits) + " hex digits: " + range);
            }
            ranges.emplace_back(first, last);
        }
        if (ranges.empty()) {
            if (kind != kLead) return bad("no units");
            ranges.emplace_back(0, 0xFF);
        }
        std::istringstream list(codePages);
        for (std::string item; std::getline(list, item, ',');) {
            unsigned codePage = 0;
            if (!ParseCodePage(item, codePage) || !known.contains(codePage)) return bad("no table for code page " + item);
            for (const auto& [first, last] : ranges) {
                for (unsigned v = first; v <= last; ++v) sample[codePage].of[kind][v] = true;
            }
        }
    }
    return true;
}

std::string Units(const std::u16string& units) {
    std::string out;
    char unit[8];
    for (char16_t u : units) {
        std::snprintf(unit, sizeof unit, "%sU+%04X", out.empty() ? "" : " ", unsigned(u));
        out += unit;
    }
    return out;
}

// What one table gives for one question, as text to compare and show.
std::string Answer(const platform::ConversionTables& t, int kind, unsigned v) {
    switch (kind) {
    case kLead: return t.lead[v] ? "a lead byte" : "no lead byte";
    case kByte: return Units(platform::DecodeWithTables(t, std::string(1, static_cast<char>(v))));
    case kPair: {
        const char pair[2] = {static_cast<char>(v >> 8), static_cast<char>(v)};
        return Units(platform::DecodeWithTables(t, std::string_view(pair, 2)));
    }
    default: {
        const char16_t unit = static_cast<char16_t>(v);
        std::string out;
        char byte[4];
        for (char c : platform::EncodeWithTables(t, std::u16string_view(&unit, 1))) {
            std::snprintf(byte, sizeof byte, "%02X", unsigned(static_cast<unsigned char>(c)));
            out += byte;
        }
        return out;
    }
    }
}

std::string Question(int kind, unsigned v) {
    char text[32];
    switch (kind) {
    case kLead: std::snprintf(text, sizeof text, "byte %02X", v); break;
    case kByte: std::snprintf(text, sizeof text, "byte %02X alone", v); break;
    case kPair: std::snprintf(text, sizeof text, "bytes %02X %02X", v >> 8, v & 0xFF); break;
    default: std::snprintf(text, sizeof text, "U+%04X encoded", v); break;
    }
    return text;
}

struct Difference {
    int kind;
    unsigned value;
    std::string tables, measured;
};

std::vector<Difference> Differences(const platform::ConversionTables& tables, const platform::ConversionTables& measured) {
    std::vector<Difference> out;
    for (int kind = 0; kind < kKinds; ++kind) {
        for (unsigned v = 0; v < kKindSizes[kind]; ++v) {
            // A pair is a question only where either side has a lead byte
            // and a trail byte; elsewhere it is two bytes alone.
            if (kind == kPair && ((v & 0xFF) == 0 || !(tables.lead[v >> 8] || measured.lead[v >> 8]))) continue;
            std::string was = Answer(tables, kind, v), now = Answer(measured, kind, v);
            if (was != now) out.push_back({kind, v, std::move(was), std::move(now)});
        }
    }
    return out;
}

void Show(unsigned codePage, const std::vector<Difference>& differences) {
    constexpr size_t kShown = 20;
    for (size_t i = 0; i < differences.size() && i < kShown; ++i) {
        const Difference& d = differences[i];
        std::printf("  code page %u, %s: %s in the tables, %s measured\n", codePage, Question(d.kind, d.value).c_str(),
                    d.tables.c_str(), d.measured.c_str());
    }
    if (differences.size() > kShown) std::printf("  code page %u: %zu more\n", codePage, differences.size() - kShown);
}

}  // namespace

int main(int argc, char** argv) {
    const bool all = argc == 5 && std::string(argv[1]) == "--all";
    if (argc != 4 && !all) {
        std::fprintf(stderr, "usage: %s [--all] SAMPLE MEASURED TABLES\n", argv[0]);
        return 2;
    }
    const fs::path samplePath = argv[argc - 3], measuredFolder = argv[argc - 2], tablesFolder = argv[argc - 1];
    const std::map<unsigned, fs::path> measuredFiles = TableFiles(measuredFolder), tableFiles = TableFiles(tablesFolder);
    std::map<unsigned, Selection> sample;
    if (!ReadSample(samplePath, tableFiles, sample)) return 2;

    int status = 0;
    unsigned agreeing = 0;
    size_t outside = 0;  // differences a sample-only comparison let pass
    std::set<std::pair<std::string, std::string>> told;
    for (const auto& [codePage, path] : measuredFiles) {
        if (!tableFiles.contains(codePage)) {
            std::printf("code page %u was measured but has no table in %s\n", codePage, tablesFolder.c_str());
            status = 1;
        }
    }
    for (const auto& [codePage, path] : tableFiles) {
        if (!measuredFiles.contains(codePage)) {
            std::printf("code page %u has a table but was not measured\n", codePage);
            status = 1;
            continue;
        }
        Table was, now;
        for (const auto& [table, file] : {std::pair{&was, path}, std::pair{&now, measuredFiles.at(codePage)}}) {
            if (!ReadTable(file, codePage, *table)) {
                std::fprintf(stderr, "%s: not a code-page table\n", file.c_str());
                return 2;
            }
        }
        const bool sameConverter = !was.measuredUnder.empty() && was.measuredUnder == now.measuredUnder;
        if (!sameConverter && told.emplace(was.measuredUnder, now.measuredUnder).second) {
            std::printf("code-page tables measured under \"%s\", the converter now is \"%s\": %s\n",
                        was.measuredUnder.empty() ? "(not recorded)" : was.measuredUnder.c_str(),
                        now.measuredUnder.c_str(),
                        all ? "comparing all the same"
                            : "comparing only the units in the sample, the data that is Windows's own");
        }
        std::vector<Difference> differences = Differences(*was.tables, *now.tables);
        if (all || sameConverter) {
            if (was.text == now.text) {
                ++agreeing;
                continue;
            }
            std::printf("code-page table CodePage%u.cpp differs from what the converter gives now\n", codePage);
            if (differences.empty()) std::printf("  code page %u: the same units, written otherwise\n", codePage);
            Show(codePage, differences);
            status = 1;
            continue;
        }
        std::vector<Difference> inSample;
        const Selection* selection = sample.contains(codePage) ? &sample.at(codePage) : nullptr;
        for (Difference& d : differences) {
            if (selection != nullptr && selection->of[d.kind][d.value]) inSample.push_back(std::move(d));
            else ++outside;
        }
        if (inSample.empty()) {
            ++agreeing;
            continue;
        }
        std::printf("code-page table CodePage%u.cpp differs in the sample from what the converter gives now\n", codePage);
        Show(codePage, inSample);
        status = 1;
    }
    if (status == 0) {
        std::printf("code-page tables: %u as measured%s\n", agreeing, told.empty() || all ? "" : " in the sample");
        if (outside > 0) {
            std::printf("code-page tables: %zu unit%s outside the sample differ%s, as the converter may (--check-all shows %s)\n",
                        outside, outside == 1 ? "" : "s", outside == 1 ? "s" : "", outside == 1 ? "it" : "them");
        }
    }
    return status;
}
