/*
 * Builds a two-level certificate chain in memory with OpenSSL: a self-signed P-256 authority and a
 * localhost server certificate that the authority signs. makeCertificate picks CA or server
 * extensions by whether an issuer is given and signs last. The certificates and the server key
 * reach Qt as PEM text. Any OpenSSL failure becomes std::runtime_error through require, and the
 * unique_ptr wrappers free whatever was made.
 */
#include "outside/updateserver/test_authority.h"

#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdexcept>

namespace {

// Offsets in seconds from now for notBefore and notAfter, so a peer whose clock lags by less than
// an hour still accepts the certificate.
constexpr long ValidBeforeNow = -60L * 60;
constexpr long ValidAfterNow = 24L * 60 * 60;

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using CertPtr = std::unique_ptr<X509, decltype(&X509_free)>;
using BioPtr = std::unique_ptr<BIO, decltype(&BIO_free)>;

void require(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(what);
}

KeyPtr makeKey() {
    // An EC key, which is why makeTestAuthority hands the server key to Qt as QSsl::Ec.
    KeyPtr key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    require(key != nullptr, "key generation failed");
    return key;
}

void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The issuer and subject go into the context so extensions that refer to the issuer can be
    // resolved against it.
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    require(extension != nullptr, "extension failed");
    X509_add_ext(cert, extension, -1);
    // X509_add_ext keeps its own copy, so the extension made here is freed right away.
    X509_EXTENSION_free(extension);
}

// A certificate for key with the common name, signed by the issuer (itself when none).
CertPtr makeCertificate(EVP_PKEY* key, const char* commonName, long serial, X509* issuer,
                        EVP_PKEY* issuerKey) {
    CertPtr cert(X509_new(), X509_free);
    require(cert != nullptr, "certificate failed");
    // The value 2 denotes X.509 version 3, the version that carries extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), ValidBeforeNow);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), ValidAfterNow);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // Without an issuer the certificate names itself as issuer and is signed with its own key,
    // making it self-signed.
    X509* signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    if (issuer) {
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        addExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
    } else {
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    // Signing comes after every field and extension, since any later change would void the
    // signature.
    require(X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) > 0, "sign failed");
    return cert;
}

QByteArray pemOf(X509* cert) {
    BioPtr bio(BIO_new(BIO_s_mem()), BIO_free);
    require(bio && PEM_write_bio_X509(bio.get(), cert) == 1, "certificate PEM failed");
    char* data = nullptr;
    // data points into the BIO's memory, so QByteArray copies it before bio is freed on return.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, static_cast<qsizetype>(size));
}

QByteArray pemOf(EVP_PKEY* key) {
    BioPtr bio(BIO_new(BIO_s_mem()), BIO_free);
    require(
        bio && PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1,
        "key PEM failed");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, static_cast<qsizetype>(size));
}

} // namespace

TestAuthority makeTestAuthority() {
    const KeyPtr authorityKey = makeKey();
    const CertPtr authority =
        makeCertificate(authorityKey.get(), "Update Test Authority", 1, nullptr, nullptr);
    const KeyPtr serverKey = makeKey();
    const CertPtr server =
        makeCertificate(serverKey.get(), "localhost", 2, authority.get(), authorityKey.get());
    // The authority key is never exported and is freed on return, so no further certificate can be
    // signed with it.
    return {QSslCertificate(pemOf(authority.get())), QSslCertificate(pemOf(server.get())),
            QSslKey(pemOf(serverKey.get()), QSsl::Ec)};
}
