#pragma once

#include <exception>
#include <string>

namespace krov {

// A value read from the tables for the screen: a missing row or sheet is
// logged by the table and reads as `fallback`, so that bad data never stops
// a view.
template <class Read, class T>
T ReadOr(Read read, T fallback) {
    try {
        return read();
    } catch (const std::exception&) {
        return fallback;
    }
}

template <class Read>
std::string TextOrEmpty(Read read) {
    return ReadOr(read, std::string());
}

// The UI string of that number (the empty text for a number without a row).
std::string UIText(int no);

}  // namespace krov
