#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace krov {

class TextParser {
public:
    // "name(parameters)" gives {name, parameters}, each only when not empty;
    // the parameters run to the ")" that balances the first "(".
    static std::vector<std::string> GetFuncAndParamFromString(std::string_view value);
};

}  // namespace krov
