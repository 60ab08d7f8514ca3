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
void ReadRows(const std::vector<krov::SheetLine>& lines) {
    for (const krov::SheetLine& line : lines) {
        try {
            krov::TableReader<Row>::Read(line, "tabledata/fuzz");
        } catch (const krov::TableLoadError&) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::CurrentEngine();
    const std::string text(fuzzsupport::Text(data, size));
    const auto lines = krov::SplitSheet(text);
    ReadRows<krov::TableInitTableData>(lines);
    ReadRows<krov::TableUIStringData>(lines);
    ReadRows<krov::TableCardData>(lines);
    return 0;
}
