#!/usr/bin/env python3
"""Writes the translations of a Qt .ts file as a C++ table for a front end
without Qt: the same messages lrelease puts into a .qm file, sorted by their
source text in UTF-16 order for a binary search.

    ts-to-table.py IN.ts OUT.cpp FUNCTION [CONTEXT]

FUNCTION names the function in namespace win32 that returns the table;
CONTEXT (default "Bitwright") is the context whose messages it holds.
"""
import sys
import xml.etree.ElementTree as ET


def messages(path, context_name):
    """(source, translation) pairs as lrelease releases them: vanished and
    obsolete messages never; unfinished ones when they have a translation."""
    root = ET.parse(path).getroot()
    found = {}
    for context in root.iter("context"):
        name = context.findtext("name") or ""
        if name != context_name:
            continue
        for message in context.iter("message"):
            if message.get("numerus") == "yes":
                continue
            source = message.find("source")
            translation = message.find("translation")
            if source is None or translation is None:
                continue
            kind = translation.get("type", "")
            if kind in ("vanished", "obsolete"):
                continue
            text = "".join(translation.itertext())
            # An empty translation would blank the text: the source shows.
            if not text:
                continue
            found["".join(source.itertext())] = text
    return sorted(found.items(), key=lambda pair: pair[0].encode("utf-16-be"))


def literal(text):
    """A UTF-16 literal of the text; everything beyond printable ASCII
    escaped, so that the source's own encoding does not matter."""
    out = ['u"']
    for c in text:
        code = ord(c)
        if c in '"\\':
            out.append("\\" + c)
        elif 0x20 <= code < 0x7F:
            out.append(c)
        elif code < 0xA0:
            # A hexadecimal escape runs on over the digits after it: the
            # literal ends there and the next one goes on.
            out.append('\\x%02X" u"' % code)
        elif code <= 0xFFFF:
            out.append("\\u%04X" % code)
        else:
            out.append("\\U%08X" % code)
    out.append('"')
    return "".join(out)


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    source, output, function = sys.argv[1:4]
    context = sys.argv[4] if len(sys.argv) == 5 else "Bitwright"
    pairs = messages(source, context)
    lines = [
        "// Generated from %s by tools/translations/ts-to-table.py: do not edit."
        % source.replace("\\", "/").rsplit("/", 1)[-1],
        '#include "win32/NativeTranslation.h"',
        "",
        "namespace win32 {",
        "",
        "namespace {",
        "",
        "constexpr TranslationEntry kEntries[] = {",
    ]
    for src, tr in pairs:
        lines.append("    {%s, %s}," % (literal(src), literal(tr)))
    if not pairs:
        lines.append('    {u"", u""},')
    lines += [
        "};",
        "",
        "}  // namespace",
        "",
        "std::span<const TranslationEntry> %s() {" % function,
        "    return std::span<const TranslationEntry>(kEntries, %d);" % len(pairs),
        "}",
        "",
        "}  // namespace win32",
        "",
    ]
    with open(output, "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(lines))


if __name__ == "__main__":
    main()
