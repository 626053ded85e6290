#pragma once

#include "support/HostProcess.h"
#include "support/TestSupport.h"

/// Makes a self-signed certificate for `subject`, such as "IP:127.0.0.1". Gives its file and the key's.
inline std::vector<std::string> MakeCertificate(const TempFolder& folder, const std::string& name,
                                                const std::string& subject) {
    ChildProcess openssl({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                          "-subj", "/CN=" + name, "-addext", "subjectAltName=" + subject, "-out", folder / name,
                          "-keyout", folder / (name + ".key")});
    EXPECT_EQ(openssl.Wait(), 0) << openssl.Log();
    return {folder / name, folder / (name + ".key")};
}
