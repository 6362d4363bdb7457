// MD5 (RFC 1321) of bytes or of a text, rendered as uppercase hexadecimal.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "digest/MD5Context.h"

class CMD5Crypt {
public:
    CMD5Crypt();
    virtual ~CMD5Crypt();
    CMD5Crypt(const CMD5Crypt&) = delete;
    CMD5Crypt& operator=(const CMD5Crypt&) = delete;

    void Init();
    void Update(const uint8_t* input, uint32_t length);
    // Writes the digest and wipes the context; Init must run before reuse.
    void Final(uint8_t digest[16]);

    // The compression function over one 64-byte block.
    static void Transform(uint32_t state[4], const uint8_t block[64]);

    // Appends the digest of `bytes` to `out`: 32 digits, or with `digits` == 16
    // the middle eight bytes of the digest.
    void HashBytes(std::u16string& out, const uint8_t* bytes, uint32_t length, int digits);
    // The same over the text's bytes in the thread's ANSI code page.
    void HashText(std::u16string& out, std::u16string text, int digits);

    // The hexadecimal form of a finished digest, as HashBytes appends it.
    static void AppendDigest(std::u16string& out, const uint8_t digest[16], int digits);

private:
    std::unique_ptr<MD5Context> m_context;
};
