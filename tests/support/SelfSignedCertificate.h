#pragma once

#include <string>

namespace testsupport {

// Writes a fresh self-signed certificate for 127.0.0.1 (as its subject
// alternative name) and its key as PEM files; false when OpenSSL refused.
bool WriteSelfSignedCertificate(const std::string& certificatePath, const std::string& keyPath);

}  // namespace testsupport
