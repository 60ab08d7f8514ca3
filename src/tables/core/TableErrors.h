#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace krov {

// A table accessor was asked for a row the sheet does not have.
class TableKeyError : public std::out_of_range {
public:
    explicit TableKeyError(int key) : std::out_of_range("The key is not valid : " + std::to_string(key)), key_(key) {}
    int key() const { return key_; }

private:
    int key_;
};

// A list accessor was asked for a position past the row's list.
class TableOrderError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// A sheet could not be loaded: missing, malformed or with a repeated key.
// The message may echo the sheet's own bytes; `sheet` is its path alone.
class TableLoadError : public std::runtime_error {
public:
    TableLoadError(const std::string& message, std::string sheet)
        : std::runtime_error(message), sheet_(std::move(sheet)) {}
    const std::string& sheet() const { return sheet_; }

private:
    std::string sheet_;
};

}  // namespace krov
