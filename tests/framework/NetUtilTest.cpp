#include <gtest/gtest.h>

#include "framework/NetUtil.h"

namespace {

TEST(NetUtilTest, ResolveIPv4AddressJoinsAddressAndPort) {
    struct Case {
        const char* address;
        const char* port;
        const char* url;
    } cases[] = {
        {"http://10.0.0.1", "8181", "http://10.0.0.1:8181/"},
        {"https://login.example", "443", "https://login.example:443/"},
        {"", "8184", ":8184/"},
        {"http://host", "", "http://host/"},
        {"http://host/", "", "http://host/"},
        // An address that already ends with "/" gets no further "/", a port or not.
        {"http://host/", "8181", "http://host/:8181"},
    };
    for (const auto& c : cases) EXPECT_EQ(krov::NetUtil::ResolveIPv4Address(c.address, c.port), c.url) << c.address;
}

}  // namespace
