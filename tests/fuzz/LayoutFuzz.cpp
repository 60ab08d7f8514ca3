// A layout's text, as the data folder or a bundle hands it to the layout
// reader's own one-pass reader.

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/PlainJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzzsupport::Text(data, size);
    const auto document = engine::PlainDocument::Read(text);
    if (!document) return 0;
    // What the one-pass reader takes, the library reads to the same values.
    const nlohmann::json library = nlohmann::json::parse(text, nullptr, false);
    if (library.is_discarded() || engine::ToJson(document->root()) != library) std::abort();
    for (const engine::PlainMember& member : document->root().members())
        if (document->root().Find(member.key) != &member.value) std::abort();
    return 0;
}
