#pragma once

#include <string>

#include "net/http/HTTPHandlerBase.h"

namespace testsupport {

// A handler bound to a test's loopback server.
class LoopbackHandler : public krov::HTTPHandlerBase {
public:
    std::string url;

protected:
    void OnInitialize() override { ResetCurrentRequestInfo(); }
    std::string GetServerUrl() override { return url; }
};

}  // namespace testsupport
