/*
 * Makes a throwaway certificate authority and has it sign server certificates, leaving PEM files
 * on disk for TLS clients and servers to load. The constructor creates the folder, self-signs the
 * authority's certificate, keeps its key in memory, and then calls issue() for the loopback names.
 * Later issue() calls sign with that same authority and number their files and serials from one
 * shared counter. Failures are reported through error_, which the constructor and issue() both
 * write. The helpers in the inner namespace wrap the OpenSSL calls and signal failure by a null
 * pointer or false.
 */
#include "testing/TestCertificates.h"

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdlib.h>

#include <cstdio>
#include <system_error>
#include <utility>

namespace vyx::testing {
namespace test_certificates_cpp {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateFree {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Certificate = std::unique_ptr<X509, CertificateFree>;

// The oldest error OpenSSL queued, for the message.
std::string openSslError(const std::string& what) {
    // Takes one error and drops the rest of the thread's queue, so a later failure does not report
    // a leftover from this one.
    unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return what;
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return what + ": " + text;
}

bool isIpAddress(const std::string& host) {
    // Sixteen bytes hold an IPv6 address, the larger of the two forms; the parsed bytes themselves
    // are not used.
    unsigned char address[16];
    return inet_pton(AF_INET, host.c_str(), address) == 1 || inet_pton(AF_INET6, host.c_str(), address) == 1;
}

std::string subjectAltName(const std::vector<std::string>& hosts) {
    std::string value;
    for (const auto& host : hosts) {
        if (!value.empty()) value += ",";
        value += (isIpAddress(host) ? "IP:" : "DNS:") + host;
    }
    return value;
}

bool addExtension(X509* certificate, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    if (!extension) return false;
    bool added = X509_add_ext(certificate, extension, -1) == 1;
    // X509_add_ext stores a copy, so this one is freed whether or not it was added.
    X509_EXTENSION_free(extension);
    return added;
}

// A certificate for `key`, signed by the issuer (itself when `issuer` is null).
Certificate makeCertificate(EVP_PKEY* key, const std::string& commonName, long serial, X509* issuer,
                            EVP_PKEY* issuerKey, const std::vector<std::pair<int, std::string>>& extensions) {
    Certificate certificate(X509_new());
    if (!certificate) return nullptr;
    X509* cert = certificate.get();
    X509_NAME* subject = X509_get_subject_name(cert);
    // The chain stops at the first failing call. Validity runs from an hour ago, which tolerates a
    // slightly slow clock, to 7 * 86400 seconds (seven days) ahead. The common name goes in before
    // the issuer name is set, because a self-signed certificate copies its own subject as issuer.
    bool ok = X509_set_version(cert, X509_VERSION_3) == 1 && ASN1_INTEGER_set(X509_get_serialNumber(cert), serial) == 1 &&
              X509_gmtime_adj(X509_getm_notBefore(cert), -3600) && X509_gmtime_adj(X509_getm_notAfter(cert), 7 * 86400) &&
              X509_set_pubkey(cert, key) == 1 &&
              X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8,
                                         reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0) == 1 &&
              X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : subject) == 1;
    for (const auto& [nid, value] : extensions) ok = ok && addExtension(cert, issuer ? issuer : cert, nid, value);
    // Signing comes last because the signature covers all the fields and extensions set above.
    ok = ok && X509_sign(cert, issuerKey, EVP_sha256()) > 0;
    return ok ? std::move(certificate) : nullptr;
}

bool writeCertificate(const std::filesystem::path& path, X509* certificate) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    bool written = PEM_write_X509(file, certificate) == 1;
    // Closing comes first in the expression so the file is closed even after a failed write; a
    // buffered write that fails only at close also counts as failure.
    return std::fclose(file) == 0 && written;
}

bool writeKey(const std::filesystem::path& path, EVP_PKEY* key) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    // With no cipher given, the key is stored unencrypted and loads without a passphrase.
    bool written = PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    return std::fclose(file) == 0 && written;
}

}  // namespace test_certificates_cpp

// Defined here so the OpenSSL types stay out of the header; the destructor must therefore be
// defined below this point, where the type is complete.
struct TestCertificates::Authority {
    test_certificates_cpp::Key key;
    test_certificates_cpp::Certificate certificate;
};

TestCertificates::TestCertificates() {
    namespace detail = test_certificates_cpp;
    // mkdtemp replaces the six X characters in place, so the string holds the real folder name
    // afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "vyx-certificates-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        error_ = "cannot create a temporary folder";
        return;
    }
    folder_ = pattern;

    detail::Key key(EVP_EC_gen("P-256"));
    detail::Certificate certificate;
    if (key) {
        // The null issuer makes this self-signed, with serial 1.
        certificate = detail::makeCertificate(key.get(), "VyxLive Test Authority", 1, nullptr, key.get(),
                                              {{NID_basic_constraints, "critical,CA:TRUE"},
                                               {NID_key_usage, "critical,keyCertSign,cRLSign"}});
    }
    if (!certificate) {
        error_ = detail::openSslError("cannot make the authority's certificate");
        return;
    }
    caCertificate_ = folder_ / "ca.pem";
    if (!detail::writeCertificate(caCertificate_, certificate.get())) {
        error_ = "cannot write " + caCertificate_.string();
        return;
    }
    // Must be set before issue() is called, which refuses to work without an authority. A failure
    // in that first issue() sets error_, so ok() covers the server certificate too.
    authority_ = std::make_unique<Authority>(Authority{std::move(key), std::move(certificate)});
    server_ = issue({"127.0.0.1", "localhost"});
}

TestCertificates::~TestCertificates() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor; folder_
    // is empty when no folder was made.
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

devserver::TlsFiles TestCertificates::issue(const std::vector<std::string>& hosts) {
    namespace detail = test_certificates_cpp;
    if (!authority_ || hosts.empty()) {
        // Keeps an earlier message, such as the constructor's, since that is the root cause.
        if (error_.empty()) error_ = "no authority or no host";
        return {};
    }
    // The number is used up even if a later step fails, so names and serials do not repeat. The
    // first call gives number 1, files server-1.pem and server-1-key.pem, and serial 2, as the
    // authority holds serial 1.
    int number = ++issued_;
    detail::Key key(EVP_EC_gen("P-256"));
    detail::Certificate certificate;
    if (key) {
        // The first host also becomes the common name, while every host goes into the subject
        // alternative names.
        certificate = detail::makeCertificate(key.get(), hosts.front(), 1 + number, authority_->certificate.get(),
                                              authority_->key.get(),
                                              {{NID_basic_constraints, "critical,CA:FALSE"},
                                               {NID_key_usage, "critical,digitalSignature,keyEncipherment"},
                                               {NID_ext_key_usage, "serverAuth"},
                                               {NID_subject_alt_name, detail::subjectAltName(hosts)}});
    }
    if (!certificate) {
        error_ = detail::openSslError("cannot make a server certificate");
        return {};
    }
    devserver::TlsFiles files{folder_ / ("server-" + std::to_string(number) + ".pem"),
                              folder_ / ("server-" + std::to_string(number) + "-key.pem")};
    if (!detail::writeCertificate(files.certificate, certificate.get()) || !detail::writeKey(files.privateKey, key.get())) {
        error_ = "cannot write the server certificate into " + folder_.string();
        return {};
    }
    return files;
}

}  // namespace vyx::testing
