/*
 * Gives the table code its shared failure paths and its sheet reader. A missing key or a failed
 * load is logged and then thrown, while a bad list position is only thrown; LogMissingTableKey
 * alone lets the caller carry on.
 */
#include <memory>

#include "engine/Resources.h"
#include "framework/Debug.h"
#include "framework/ResourceLoader.h"
#include "tables/core/Table.h"

namespace krov {

// Borrows the exception's text so the log and the throw read alike: key 7 logs "The key is not
// valid : 7". The temporary lives until the call returns, which keeps what() valid.
void LogMissingTableKey(int key) { Debug::LogError(TableKeyError(key).what()); }

void FailMissingTableKey(int key) {
    LogMissingTableKey(key);
    throw TableKeyError(key);
}

// For key 1, order 9 and size 8 the text is "Order 9 is out of range for row 1 (8 entries)". The
// order is signed, so a negative one prints as given.
void FailTableOrder(int key, int order, size_t size) {
    throw TableOrderError("Order " + std::to_string(order) + " is out of range for row " + std::to_string(key) +
                            " (" + std::to_string(size) + " entries)");
}

void FailTableLoad(const std::string& path, const std::string& detail) {
    std::string message = "[TableSingleton] Load, " + path + ": " + detail;
    Debug::LogError(message);
    // The path travels separately from the message, so a handler can report the sheet without the
    // detail text.
    throw TableLoadError(message, path);
}

void FailRepeatedRow(const std::string& path, int no) { FailTableLoad(path, "row number " + std::to_string(no) + " repeats"); }

std::shared_ptr<const std::string> LoadSheetText(const std::string& path) {
    auto asset = ResourceLoader::LoadResource<engine::TextAsset>(path, true);
    // Must come before the return, which dereferences the asset; FailTableLoad throws, so a null
    // never gets there.
    if (!asset) FailTableLoad(path, "the sheet could not be loaded");
    // The aliasing constructor points at the text but shares ownership of the asset, so nothing is
    // copied and the asset lives as long as the caller holds the result.
    return std::shared_ptr<const std::string>(asset, &asset->text());
}

}  // namespace krov
