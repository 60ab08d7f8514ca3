#include "tables/core/SheetsAhead.h"

#include <pthread.h>
#include <sched.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/Resources.h"
#include "tables/core/Table.h"

namespace krov {

struct SheetsAhead::Work {
    struct Sheet {
        std::string path;
        const std::type_info* row = nullptr;
        Reader read = nullptr;
        // Written by the worker before `done`, read by the loads after it.
        std::string text;
        std::shared_ptr<void> rows;
        bool done = false;
        bool taken = false;  // by a load, with its rows or not: the rows serve one table
    };

    std::string dataDir;
    std::vector<Sheet> sheets;  // fixed once the worker starts
    std::mutex mutex;
    std::condition_variable readOne;
    std::thread worker;
    std::thread::id owner;
    size_t taken = 0;

    void ReadAll() {
        QuietTableLoadFailures();
        for (Sheet& sheet : sheets) {
            std::string text;
            std::shared_ptr<void> rows;
            try {
                if (engine::ReadFile(dataDir + "/" + sheet.path + ".txt", text)) rows = sheet.read(text, sheet.path);
            } catch (...) {
                rows = nullptr;  // the load reads the sheet again and reports the failure
            }
            const std::lock_guard lock(mutex);
            sheet.text = std::move(text);
            sheet.rows = std::move(rows);
            sheet.done = true;
            readOne.notify_all();
        }
    }
};

namespace {
// A new thread starts beside its parent, and the system moves it to an idle
// processor only after a while, when the reading ahead would be over: so
// the worker is placed at once on the processors the process may use other
// than the one the main thread runs on, where there are such.
void KeepOffTheCallersProcessor(std::thread& worker) {
    cpu_set_t allowed;
    const int here = sched_getcpu();
    if (here < 0 || sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    CPU_CLR(here, &allowed);
    if (CPU_COUNT(&allowed) > 0) pthread_setaffinity_np(worker.native_handle(), sizeof allowed, &allowed);
}
}  // namespace

SheetsAhead::Work*& SheetsAhead::Current() {
    static Work* current = nullptr;
    return current;
}

SheetsAhead::SheetsAhead(std::string dataDir) : work_(std::make_unique<Work>()) { work_->dataDir = std::move(dataDir); }

SheetsAhead::~SheetsAhead() {
    if (Current() == work_.get()) Current() = nullptr;
    if (work_->worker.joinable()) work_->worker.join();
}

void SheetsAhead::Add(std::string path, const std::type_info& row, Reader read) {
    if (work_->worker.joinable()) return;
    Work::Sheet& sheet = work_->sheets.emplace_back();
    sheet.path = std::move(path);
    sheet.row = &row;
    sheet.read = read;
}

void SheetsAhead::Start() {
    if (work_->worker.joinable() || Current()) return;
    try {
        work_->worker = std::thread([work = work_.get()] { work->ReadAll(); });
    } catch (const std::system_error&) {
        return;  // no worker: every table reads its sheet itself
    }
    KeepOffTheCallersProcessor(work_->worker);
    work_->owner = std::this_thread::get_id();
    Current() = work_.get();
}

size_t SheetsAhead::size() const { return work_->sheets.size(); }

size_t SheetsAhead::taken() const {
    const std::lock_guard lock(work_->mutex);
    return work_->taken;
}

std::shared_ptr<void> SheetsAhead::Take(const std::string& path, const std::type_info& row, std::string_view text) {
    Work* work = Current();
    if (!work || std::this_thread::get_id() != work->owner) return nullptr;
    std::unique_lock lock(work->mutex);
    for (Work::Sheet& sheet : work->sheets) {
        if (sheet.taken || sheet.path != path || *sheet.row != row) continue;
        work->readOne.wait(lock, [&] { return sheet.done; });
        sheet.taken = true;
        if (!sheet.rows || sheet.text != text) return nullptr;
        ++work->taken;
        sheet.text.clear();
        return std::move(sheet.rows);
    }
    return nullptr;
}

}  // namespace krov
