/*
 * Holds one OpenSSL context from construction to destruction; copying is deleted because two
 * owners would free it twice.
 */
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

struct evp_md_ctx_st;

namespace sr {

// A SHA-256 digest fed piece by piece, on OpenSSL's libcrypto.
class Sha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;

    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void Update(std::span<const std::uint8_t> bytes);
    template <class T>
    void UpdateValue(const T& value) {
        // Hashes the value's bytes as they lie in memory, so padding and byte order count, and
        // pointers contribute addresses.
        Update({reinterpret_cast<const std::uint8_t*>(&value), sizeof value});
    }
    Digest Finish();

    static Digest Of(std::span<const std::uint8_t> bytes);
    static std::string Hex(const Digest& digest);

private:
    evp_md_ctx_st* context_;
};

}  // namespace sr
