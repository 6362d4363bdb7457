// The converter where the system has none of its own: measured tables for
// the ANSI code pages, ICU's for any other, built on first use.
#include <map>
#include <memory>
#include <mutex>

#include "platform/CodePageConverter.h"
#include "platform/ConversionTables.h"
#include "platform/IcuTables.h"

namespace platform::converter {
namespace {

const ConversionTables* TablesFor(unsigned codePage) {
    static std::mutex mutex;
    static std::map<unsigned, std::unique_ptr<ConversionTables>> cache;
    std::lock_guard<std::mutex> lock(mutex);
    auto [it, inserted] = cache.try_emplace(codePage);
    if (inserted) {
        const CodePageTable* measured = FindCodePageTable(codePage);
        it->second = measured != nullptr ? TablesFromMeasured(*measured) : TablesFromIcu(codePage);
    }
    return it->second.get();
}

}  // namespace

unsigned SystemCodePage() { return 0; }

bool HasTable(unsigned codePage) { return TablesFor(codePage) != nullptr; }

std::string Encode(unsigned codePage, std::u16string_view text) {
    const ConversionTables* tables = TablesFor(codePage);
    return tables != nullptr ? EncodeWithTables(*tables, text) : std::string();
}

std::u16string Decode(unsigned codePage, std::string_view bytes) {
    const ConversionTables* tables = TablesFor(codePage);
    return tables != nullptr ? DecodeWithTables(*tables, bytes) : std::u16string();
}

}  // namespace platform::converter
