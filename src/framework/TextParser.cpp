/*
 * Splits a call-like text at its first "(", counting nested brackets to find the end of the
 * parameters.
 */
#include "framework/TextParser.h"

namespace krov {

std::vector<std::string> TextParser::GetFuncAndParamFromString(std::string_view value) {
    std::vector<std::string> out;
    const size_t open = value.find('(');
    const std::string_view name = value.substr(0, open);
    // A lone element can be either half: "f" and "(x)" both give one.
    if (!name.empty()) out.emplace_back(name);
    if (open == std::string_view::npos) return out;
    // Without a balancing ")" close ends at the text's end, so "f(a" still gives "a". Text behind
    // the balancing one is dropped.
    size_t close = open + 1;
    for (int depth = 1; close < value.size(); ++close) {
        if (value[close] == '(') ++depth;
        if (value[close] == ')' && --depth == 0) break;
    }
    const std::string_view parameters = value.substr(open + 1, close - open - 1);
    if (!parameters.empty()) out.emplace_back(parameters);
    return out;
}

}  // namespace krov
