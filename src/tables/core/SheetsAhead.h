#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace krov {

// Sheets read ahead. A run that knows which tables it will load may have a
// worker thread read their sheets from the data folder and cut them into
// rows while the main thread starts the engine and the scene. A table's
// load on the main thread still loads its sheet as always, and takes the
// rows read ahead only when they were read from the very same text and
// into the same row type; otherwise, or when the worker failed, it reads
// the sheet itself, so that a failure is found and reported by the load as
// without the worker. The worker logs nothing and touches no shared state:
// it reads files and builds objects of its own.
class SheetsAhead {
public:
    // The rows of a sheet's text, or a TableLoadError thrown.
    using Reader = std::shared_ptr<void> (*)(std::string_view text, const std::string& path);

    // Reads under `dataDir`, where the engine's resources are read.
    explicit SheetsAhead(std::string dataDir);
    // Waits for the worker; rows never taken are dropped.
    ~SheetsAhead();
    SheetsAhead(const SheetsAhead&) = delete;
    SheetsAhead& operator=(const SheetsAhead&) = delete;

    // Before Start: a sheet to read, by its resource path, in the order the run needs them.
    void Add(std::string path, const std::type_info& row, Reader read);
    // Starts the worker; the loads of this thread may take its rows from then on.
    void Start();
    // The sheets to read, and those whose rows a load took.
    size_t size() const;
    size_t taken() const;

    // For a load on the thread that started the worker: the rows of `path`
    // read ahead as `row` from exactly `text` (waiting for them), or none.
    static std::shared_ptr<void> Take(const std::string& path, const std::type_info& row, std::string_view text);

private:
    struct Work;
    // The worker whose rows the loads take, while it lives.
    static Work*& Current();

    std::unique_ptr<Work> work_;
};

}  // namespace krov
