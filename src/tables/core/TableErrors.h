#pragma once

#include <stdexcept>
#include <string>

namespace krov {

// A table accessor was asked for a row the sheet does not have.
class TableKeyError : public std::out_of_range {
public:
    explicit TableKeyError(int key) : std::out_of_range("The key is not valid : " + std::to_string(key)), key_(key) {}
    int key() const { return key_; }

private:
    int key_;
};

// A sheet could not be loaded: missing, malformed or with a repeated key.
class TableLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace krov
