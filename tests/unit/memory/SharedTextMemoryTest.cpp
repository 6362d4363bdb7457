// What a narrow text costs in memory when one copy of it is changed or read
// as wide while other copies (an undo state, a dialog's member) hold it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CountingAllocator.h"
#include "platform/SharedText.h"

using platform::ByteText;
using platform::SharedText;

namespace {

// A box of a million hex digits, kept one byte a character.
constexpr std::size_t kUnits = std::size_t{1} << 20;
constexpr std::size_t kWideBytes = kUnits * sizeof(char16_t);

SharedText NarrowText() {
    ByteText bytes;
    bytes.resize(kUnits);
    std::memset(bytes.data(), 'A', kUnits);
    return SharedText::Narrow(std::move(bytes));
}

TEST(SharedTextMemory, TheFirstEditOfASharedNarrowTextMakesOneWideCopy) {
    SharedText box = NarrowText();
    const SharedText kept = box;
    counting::Reset();
    const std::size_t before = counting::Held();
    // A keystroke at the end of the box.
    box.Edit().push_back(u'0');
    // Only the new wide text, with its room: no wide form of the bytes beside
    // it, and no move into twice the room for the character typed.
    EXPECT_LT(counting::Peak() - before, kWideBytes * 5 / 4);
    EXPECT_LT(counting::Held() - before, kWideBytes * 5 / 4);
    EXPECT_TRUE(kept.IsNarrow());
    ASSERT_EQ(box.size(), kUnits + 1);
    EXPECT_EQ(box[kUnits - 1], u'A');
    EXPECT_EQ(box[kUnits], u'0');
    EXPECT_EQ(kept.size(), kUnits);
}

TEST(SharedTextMemory, AWideFormGoesWithTheCopyThatAskedForIt) {
    const SharedText kept = NarrowText();
    const std::size_t before = counting::Held();
    {
        const SharedText reader = kept;
        const std::u16string& wide = reader.str();
        EXPECT_EQ(wide, std::u16string(kUnits, u'A'));
        EXPECT_GE(counting::Held() - before, kWideBytes);
        // A copy of the reader does not take its wide form along.
        const SharedText again = reader;
        EXPECT_LT(counting::Held() - before, kWideBytes * 5 / 4);
    }
    EXPECT_LT(counting::Held() - before, kWideBytes / 16);
    EXPECT_EQ(kept.Bytes().size(), kUnits);
}

TEST(SharedTextMemory, ComparingANarrowTextMakesNoWideForm) {
    const SharedText narrow = NarrowText();
    const SharedText other = NarrowText();
    const SharedText wide{std::u16string(kUnits, u'A')};
    const std::u16string differs = std::u16string(kUnits - 1, u'A') + u'B';
    counting::Reset();
    const std::size_t before = counting::Held();
    EXPECT_TRUE(narrow == other);
    EXPECT_TRUE(narrow == wide);
    EXPECT_TRUE(wide == narrow);
    EXPECT_FALSE(narrow == differs);
    EXPECT_FALSE(narrow == std::u16string_view(u"AAA"));
    EXPECT_LT(counting::Peak() - before, kWideBytes / 16);
}

}  // namespace
