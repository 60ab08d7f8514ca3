#pragma once

#include <string>

#include "wire/http/HTTPResponse.h"

namespace testsupport {

// The message of the decode error a read throws; empty when it throws none.
template <class Read>
std::string DecodeErrorOf(Read read) {
    try {
        read();
    } catch (const krov::HTTPDecodeError& e) {
        return e.what();
    }
    return {};
}

}  // namespace testsupport
