/*
 * Computes MD5 sums through OpenSSL's digest interface. The constructor starts the digest, `Add`
 * feeds it any number of times, and `Finish` closes it and spells out the sum.
 */
#include "engine/data/Md5.h"

#include <openssl/evp.h>

#include "engine/base/Error.h"

namespace Vessa {

struct Md5::Context {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> digest{EVP_MD_CTX_new(), EVP_MD_CTX_free};
};

Md5::Md5() : context_(std::make_unique<Context>()) {
    if (EVP_DigestInit_ex(context_->digest.get(), EVP_md5(), nullptr) != 1) throw Error("MD5 is not available");
}

// Defined where `Context` is complete, as its `unique_ptr` requires.
Md5::~Md5() = default;

void Md5::Add(ByteSpan bytes) {
    EVP_DigestUpdate(context_->digest.get(), bytes.data(), bytes.size());
}

std::string Md5::Finish() {
    unsigned char sum[16];
    EVP_DigestFinal_ex(context_->digest.get(), sum, nullptr);
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text;
    // High half first: 0xA7 becomes "a7", and 16 bytes make 32 digits.
    for (const unsigned char byte : sum) text += {kDigits[byte >> 4], kDigits[byte & 15]};
    return text;
}

std::string Md5::Of(ByteSpan bytes) {
    Md5 sum;
    sum.Add(bytes);
    return sum.Finish();
}

}  // namespace Vessa
