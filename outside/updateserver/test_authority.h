#pragma once

#include <QSslCertificate>
#include <QSslKey>

// A certificate authority made up on the spot and a server certificate it signed for
// 127.0.0.1 and localhost, so the update server speaks TLS without any shipped key. The
// program trusts the authority only where a test hands it over.
struct TestAuthority {
    QSslCertificate authority;
    QSslCertificate certificate;
    QSslKey key;
};

// A fresh authority and server certificate, valid from an hour ago for a day. Throws
// std::runtime_error when the crypto library fails.
TestAuthority makeTestAuthority();
