#pragma once
// Certificates made at test time for TLS tests: a certificate authority and a server
// certificate it signed for 127.0.0.1 and localhost, as PEM files in a temporary folder
// that lives as long as the object. issue() signs more server certificates with the same
// authority, for instance one for another host name that a client must refuse.
//
//   testing::TestCertificates certificates;
//   ASSERT_TRUE(certificates.ok()) << certificates.error();
//   net::HttpSession session({.caFile = certificates.caCertificate()});
//   devserver::AppServer::Options options;  options.tls = certificates.server();
//
// Threading: make and use on one thread; the files may be read from any thread.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "devserver/LoopbackServer.h"

namespace vyx::testing {

class TestCertificates {
public:
    TestCertificates();
    ~TestCertificates();
    TestCertificates(const TestCertificates&) = delete;
    TestCertificates& operator=(const TestCertificates&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    const std::filesystem::path& caCertificate() const { return caCertificate_; }
    // The certificate for 127.0.0.1 and localhost, with its key.
    const devserver::TlsFiles& server() const { return server_; }

    // A server certificate for `hosts` (IP addresses or DNS names) signed by the same
    // authority. On failure the paths are empty and error() says why.
    devserver::TlsFiles issue(const std::vector<std::string>& hosts);

private:
    std::filesystem::path folder_;
    std::filesystem::path caCertificate_;
    devserver::TlsFiles server_;
    std::string error_;
    int issued_ = 0;
    struct Authority;
    std::unique_ptr<Authority> authority_;
};

}  // namespace vyx::testing
