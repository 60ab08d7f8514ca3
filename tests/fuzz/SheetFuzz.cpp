// A sheet as the tables read it: rows of scalars, lists, groups and texts.

#include <exception>

#include "FuzzSupport.h"
#include "tables/battle/CardTables.h"
#include "tables/core/SheetText.h"
#include "tables/core/TableErrors.h"
#include "tables/core/TableInitTable.h"
#include "tables/core/TableUIString.h"

namespace {

template <class Row>
void ReadRows(const std::string& text) {
    krov::ForEachSheetLine(text, [](const krov::SheetLine& line) {
        // The try stands inside the line callback, so a row that cannot be read ends only itself
        // and the next lines are still read. Any other exception type leaves the function.
        try {
            krov::TableReader<Row>::Read(line, "tabledata/fuzz");
        } catch (const krov::TableLoadError&) {
        }
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::CurrentEngine();
    const std::string text(fuzzsupport::Text(data, size));
    // The same text goes through three row types, so one input meets different column sets.
    ReadRows<krov::TableInitTableData>(text);
    ReadRows<krov::TableUIStringData>(text);
    ReadRows<krov::TableCardData>(text);
    return 0;
}
