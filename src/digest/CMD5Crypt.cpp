/*
 * Computes MD5 digests in three steps: Init sets the state, Update adds bytes, and Final pads the
 * message and writes the 16-byte digest. The state is four 32-bit words and the length is a 64-bit
 * bit count kept as two words. A 64-byte buffer holds the bytes of an unfinished block, and
 * TransformBlocks compresses each complete block into the state. HashBytes and HashText run all
 * three steps on the object's own context and append the digest as hexadecimal text. Final zeroes
 * the context, so Init must run again before the next message.
 */
#include "digest/CMD5Crypt.h"

#include <bit>
#include <cstring>
#include <string_view>

#include "platform/CodePage.h"

namespace {

// Reads the bytes as little-endian whatever the host's byte order, because MD5 defines its message
// words that way.
inline uint32_t LoadLe32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline void StoreLe32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

// MD5 is one long dependency chain through b, so each step is written to keep
// as little work as possible behind b: everything that needs only a, c, d and
// the message word is computed off that path.

template <int S>
inline uint32_t StepF(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t xk) {
    // d ^ (b & (c ^ d)) takes c's bit where b has a 1 and d's bit where b has a 0, so c ^ d is
    // ready before b is.
    return b + std::rotl(a + xk + (d ^ (b & (c ^ d))), S);
}

// G = (b & d) | (c & ~d); the two halves never share a bit, so they can be
// added separately and only (b & d) waits for b.
template <int S>
inline uint32_t StepG(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t xk) {
    return b + std::rotl(a + xk + (c & ~d) + (b & d), S);
}

template <int S>
inline uint32_t StepH(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t xk) {
    // c ^ d does not need b, so only the last XOR waits for it.
    return b + std::rotl(a + xk + (b ^ (c ^ d)), S);
}

template <int S>
inline uint32_t StepI(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t xk) {
    // ~d is ready before b, so only the OR and the XOR wait for it.
    return b + std::rotl(a + xk + (c ^ (b | ~d)), S);
}

// Compresses `blocks` consecutive 64-byte blocks, keeping the state in
// registers between them.
void TransformBlocks(uint32_t state[4], const uint8_t* p, size_t blocks) {
    // With blocks at 0 the loop never runs, and the state is written back unchanged.
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (; blocks > 0; --blocks, p += 64) {
        // Gives the i-th little-endian word of the current block.
        auto x = [p](int i) { return LoadLe32(p + 4 * i); };
        // Kept for the feed-forward at the end of the block.
        const uint32_t a0 = a, b0 = b, c0 = c, d0 = d;

        // Round 1 reads the words in order 0 to 15, with shifts 7, 12, 17 and 22, and each step's
        // constant is added to its word away from the b chain.
        a = StepF<7>(a, b, c, d, x(0) + 0xd76aa478);
        d = StepF<12>(d, a, b, c, x(1) + 0xe8c7b756);
        c = StepF<17>(c, d, a, b, x(2) + 0x242070db);
        b = StepF<22>(b, c, d, a, x(3) + 0xc1bdceee);
        a = StepF<7>(a, b, c, d, x(4) + 0xf57c0faf);
        d = StepF<12>(d, a, b, c, x(5) + 0x4787c62a);
        c = StepF<17>(c, d, a, b, x(6) + 0xa8304613);
        b = StepF<22>(b, c, d, a, x(7) + 0xfd469501);
        a = StepF<7>(a, b, c, d, x(8) + 0x698098d8);
        d = StepF<12>(d, a, b, c, x(9) + 0x8b44f7af);
        c = StepF<17>(c, d, a, b, x(10) + 0xffff5bb1);
        b = StepF<22>(b, c, d, a, x(11) + 0x895cd7be);
        a = StepF<7>(a, b, c, d, x(12) + 0x6b901122);
        d = StepF<12>(d, a, b, c, x(13) + 0xfd987193);
        c = StepF<17>(c, d, a, b, x(14) + 0xa679438e);
        b = StepF<22>(b, c, d, a, x(15) + 0x49b40821);

        // Round 2 reads word (1 + 5i) mod 16, so the order is 1, 6, 11, 0, 5 and so on.
        a = StepG<5>(a, b, c, d, x(1) + 0xf61e2562);
        d = StepG<9>(d, a, b, c, x(6) + 0xc040b340);
        c = StepG<14>(c, d, a, b, x(11) + 0x265e5a51);
        b = StepG<20>(b, c, d, a, x(0) + 0xe9b6c7aa);
        a = StepG<5>(a, b, c, d, x(5) + 0xd62f105d);
        d = StepG<9>(d, a, b, c, x(10) + 0x02441453);
        c = StepG<14>(c, d, a, b, x(15) + 0xd8a1e681);
        b = StepG<20>(b, c, d, a, x(4) + 0xe7d3fbc8);
        a = StepG<5>(a, b, c, d, x(9) + 0x21e1cde6);
        d = StepG<9>(d, a, b, c, x(14) + 0xc33707d6);
        c = StepG<14>(c, d, a, b, x(3) + 0xf4d50d87);
        b = StepG<20>(b, c, d, a, x(8) + 0x455a14ed);
        a = StepG<5>(a, b, c, d, x(13) + 0xa9e3e905);
        d = StepG<9>(d, a, b, c, x(2) + 0xfcefa3f8);
        c = StepG<14>(c, d, a, b, x(7) + 0x676f02d9);
        b = StepG<20>(b, c, d, a, x(12) + 0x8d2a4c8a);

        // Round 3 reads word (5 + 3i) mod 16, so the order is 5, 8, 11, 14, 1 and so on.
        a = StepH<4>(a, b, c, d, x(5) + 0xfffa3942);
        d = StepH<11>(d, a, b, c, x(8) + 0x8771f681);
        c = StepH<16>(c, d, a, b, x(11) + 0x6d9d6122);
        b = StepH<23>(b, c, d, a, x(14) + 0xfde5380c);
        a = StepH<4>(a, b, c, d, x(1) + 0xa4beea44);
        d = StepH<11>(d, a, b, c, x(4) + 0x4bdecfa9);
        c = StepH<16>(c, d, a, b, x(7) + 0xf6bb4b60);
        b = StepH<23>(b, c, d, a, x(10) + 0xbebfbc70);
        a = StepH<4>(a, b, c, d, x(13) + 0x289b7ec6);
        d = StepH<11>(d, a, b, c, x(0) + 0xeaa127fa);
        c = StepH<16>(c, d, a, b, x(3) + 0xd4ef3085);
        b = StepH<23>(b, c, d, a, x(6) + 0x04881d05);
        a = StepH<4>(a, b, c, d, x(9) + 0xd9d4d039);
        d = StepH<11>(d, a, b, c, x(12) + 0xe6db99e5);
        c = StepH<16>(c, d, a, b, x(15) + 0x1fa27cf8);
        b = StepH<23>(b, c, d, a, x(2) + 0xc4ac5665);

        // Round 4 reads word 7i mod 16, so the order is 0, 7, 14, 5 and so on.
        a = StepI<6>(a, b, c, d, x(0) + 0xf4292244);
        d = StepI<10>(d, a, b, c, x(7) + 0x432aff97);
        c = StepI<15>(c, d, a, b, x(14) + 0xab9423a7);
        b = StepI<21>(b, c, d, a, x(5) + 0xfc93a039);
        a = StepI<6>(a, b, c, d, x(12) + 0x655b59c3);
        d = StepI<10>(d, a, b, c, x(3) + 0x8f0ccc92);
        c = StepI<15>(c, d, a, b, x(10) + 0xffeff47d);
        b = StepI<21>(b, c, d, a, x(1) + 0x85845dd1);
        a = StepI<6>(a, b, c, d, x(8) + 0x6fa87e4f);
        d = StepI<10>(d, a, b, c, x(15) + 0xfe2ce6e0);
        c = StepI<15>(c, d, a, b, x(6) + 0xa3014314);
        b = StepI<21>(b, c, d, a, x(13) + 0x4e0811a1);
        a = StepI<6>(a, b, c, d, x(4) + 0xf7537e82);
        d = StepI<10>(d, a, b, c, x(11) + 0xbd3af235);
        c = StepI<15>(c, d, a, b, x(2) + 0x2ad7d2bb);
        b = StepI<21>(b, c, d, a, x(9) + 0xeb86d391);

        a += a0;
        b += b0;
        c += c0;
        d += d0;
    }
    state[0] = a;
    state[1] = b;
    state[2] = c;
    state[3] = d;
}

}  // namespace

// The context starts uninitialized, so Init must come before Update or Final.
CMD5Crypt::CMD5Crypt() : m_context(std::make_unique_for_overwrite<MD5Context>()) {}

CMD5Crypt::~CMD5Crypt() = default;

void CMD5Crypt::Init() {
    m_context->count[0] = 0;
    m_context->count[1] = 0;
    m_context->state[0] = 0x67452301;
    m_context->state[1] = 0xefcdab89;
    m_context->state[2] = 0x98badcfe;
    m_context->state[3] = 0x10325476;
}

void CMD5Crypt::Update(const uint8_t* input, uint32_t length) {
    MD5Context& ctx = *m_context;
    // The number of bytes already buffered is the byte count mod 64. For example, after 70 bytes
    // count[0] is 560, 560 >> 3 is 70, and 70 & 63 is 6.
    uint32_t index = (ctx.count[0] >> 3) & 0x3F;
    ctx.count[0] += length << 3;
    // An unsigned sum that wrapped is smaller than what was added, and that wrap is the carry into
    // the high word.
    if (ctx.count[0] < (length << 3)) {
        ++ctx.count[1];
    }
    // length << 3 loses the top 3 bits of length, so they go to the high word. For example, a
    // length of 0x20000000 adds 0 to the low word and 1 to the high word.
    ctx.count[1] += length >> 29;

    uint32_t partLen = 64 - index;
    uint32_t i = 0;
    // Completes and compresses the buffered block first. For example, index 6 and length 100 give
    // partLen 58 and (100 - 58) / 64 = 0 whole blocks, so i is 58 and 42 bytes are left for the
    // buffer.
    if (length >= partLen) {
        std::memcpy(&ctx.buffer[index], input, partLen);
        TransformBlocks(ctx.state, ctx.buffer, 1);
        // Whole blocks are compressed straight from the caller's bytes.
        uint32_t blocks = (length - partLen) / 64;
        TransformBlocks(ctx.state, input + partLen, blocks);
        i = partLen + blocks * 64;
        index = 0;
    }
    // Fewer than 64 bytes remain, and they wait in the buffer for the next call.
    if (length > i) {
        std::memcpy(&ctx.buffer[index], input + i, length - i);
    }
}

void CMD5Crypt::Final(uint8_t digest[16]) {
    static constexpr uint8_t kPadding[64] = {0x80};
    MD5Context& ctx = *m_context;
    uint8_t bits[8];
    // The length is taken before padding because the Update calls below add to count.
    StoreLe32(bits, ctx.count[0]);
    StoreLe32(bits + 4, ctx.count[1]);

    uint32_t index = (ctx.count[0] >> 3) & 0x3F;
    // Padding brings the length to 56 mod 64, which leaves room for the 8 length bytes. Index 0
    // takes 56 bytes, 55 takes 1, and 56 takes 64, so the 0x80 byte is always written.
    uint32_t padLen = index < 56 ? 56 - index : 120 - index;
    Update(kPadding, padLen);
    // These 8 bytes end a block exactly, so it is compressed and the buffer is left empty.
    Update(bits, 8);

    for (int i = 0; i < 4; ++i) {
        StoreLe32(digest + 4 * i, ctx.state[i]);
    }
    // The state is cleared rather than reset, so another hash needs Init first.
    std::memset(&ctx, 0, sizeof ctx);
}

// Works on the caller's state and leaves this object's count and buffer alone.
void CMD5Crypt::Transform(uint32_t state[4], const uint8_t block[64]) {
    TransformBlocks(state, block, 1);
}

void CMD5Crypt::AppendDigest(std::u16string& out, const uint8_t digest[16], int digits) {
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    // With digits 16, bytes 4 to 11 give 16 hex digits; any other value gives all 16 bytes as 32
    // digits. The result is appended to out, never replacing what is there.
    const int first = digits == 16 ? 4 : 0;
    const int last = digits == 16 ? 12 : 16;
    for (int i = first; i < last; ++i) {
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 0x0F]);
    }
}

void CMD5Crypt::HashBytes(std::u16string& out, const uint8_t* bytes, uint32_t length, int digits) {
    uint8_t digest[16];
    // Uses the object's own context, so calls on one object must not overlap.
    Init();
    Update(bytes, length);
    Final(digest);
    AppendDigest(out, digest, digits);
}

void CMD5Crypt::HashText(std::u16string& out, std::u16string text, int digits) {
    // The text ends at its first U+0000, as a zero-terminated string does.
    std::u16string_view view(text.c_str());
    // The digest covers the bytes in the thread's ANSI code page, not the UTF-16 text itself.
    std::string bytes = platform::WideCharToMultiByte(platform::CP_THREAD_ACP, view);
    HashBytes(out, reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()), digits);
}
