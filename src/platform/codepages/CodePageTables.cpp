/*
 * Looks up the measured conversion table for a code page among fourteen tables declared extern. It
 * compares each table's own codePage field in turn and returns nullptr when none matches.
 */
#include "platform/CodePageTable.h"

namespace platform {

extern const CodePageTable kCodePage874, kCodePage932, kCodePage936, kCodePage949, kCodePage950, kCodePage1250,
    kCodePage1251, kCodePage1252, kCodePage1253, kCodePage1254, kCodePage1255, kCodePage1256, kCodePage1257,
    kCodePage1258;

const CodePageTable* FindCodePageTable(unsigned codePage) {
    static const CodePageTable* const kTables[] = {
        &kCodePage874,  &kCodePage932,  &kCodePage936,  &kCodePage949,  &kCodePage950,
        &kCodePage1250, &kCodePage1251, &kCodePage1252, &kCodePage1253, &kCodePage1254,
        &kCodePage1255, &kCodePage1256, &kCodePage1257, &kCodePage1258,
    };
    for (const CodePageTable* table : kTables) {
        // The match uses the table's field, not its position in the array.
        if (table->codePage == codePage) return table;
    }
    // For a null result, TableConverter falls back to ICU's tables.
    return nullptr;
}

}  // namespace platform
