// Runs the designs of a sweep: each one automatically, as the calculate command without its report
// lines, on a pool of worker threads, with the rows handed over in plan order whatever the number of
// threads.
//
// The sweep reads every table of the catalogue at its start, and its workers share what it read, each
// through its own store (a store serves one thread), which never looks at the file: a change of the
// file while the sweep runs changes no row. A table that could not be read gives its error to each
// design that looks it up, as the file would have, and none to the designs that never do.
// A worker runs whole designs, so the floating-point fault flags that the stages clear and test
// (calc/floating_point.h), which belong to the thread, only ever hold the faults of the design that
// the worker is running.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "calc/calculate.h"
#include "calc/catalogue.h"
#include "catalogue/sqlite_catalogue.h"
#include "sweep/sweep_host.h"
#include "sweep/sweep_plan.h"
#include "sweep/sweep_pool.h"

// A design that needed a dialog: which one, and the key that the catalogue lacked (SstSok12 of the
// core, Spr11 or Spr22 of a wire) under its record name.
struct DataRequest {
    DataDialog dialog;
    std::string_view keyName;
    double key;
};

struct SweepRow {
    RunOutcome outcome;
    std::vector<ShownNotice> messages; // shown before the run ended or asked for data
    std::optional<DataRequest> needsData;
};

SweepRow runDesign(const DesignSettings& design, char decimalSeparator, Catalogue& catalogue);

// "complete", "stopped", "input-error", "platform-error" as in the JSON record, or "needs-data".
std::string_view sweepEndingName(const SweepRow& row);
// The stop's or the platform error's text; for a design that needs data the dialog and the key
// ("core dialog: SstSok12=1280"); empty for a complete design.
std::string sweepEndingMessage(const SweepRow& row);
// "core", "primary-wire", "secondary-wire".
std::string_view dialogName(DataDialog dialog);

struct SweepRunOptions {
    unsigned threads = 0; // 0: one per core
    // The catalogue's files, read at the start; or instead of them a store for each worker, made at
    // the start (a test's own rows).
    CatalogueAliases catalogue;
    std::function<std::unique_ptr<Catalogue>()> makeCatalogue;
    const std::atomic<bool>* cancel = nullptr;
    std::function<void(std::size_t done)> progress; // on the calling thread, now and then
};

// Every design of `plan`: `shape` makes of each row what the caller keeps (a line of text, a table
// row) on the worker that ran it, and `take` gets them in plan order on the calling thread. Returns
// how many were taken: all of them, or after a cancel the first ones.
template <class Shaped>
std::size_t runSweep(const SweepPlan& plan, const SweepRunOptions& options,
                     const std::function<Shaped(std::size_t index, SweepRow&& row)>& shape,
                     const std::function<void(std::size_t index, Shaped&& shaped)>& take);

// The worker threads for `threads` (0: one per core), no more than can run at once with the rows
// that may wait.
unsigned sweepThreads(unsigned threads);

// How many rows may wait between their worker and `take`, at most some thousands whatever the
// threads: each has its own slot, index % slots.
std::size_t sweepSlots(unsigned threads);

// How the designs of `plan` are handed to `threads` workers (0: one per core; threads or processes):
// in chunks, with as many chunks ahead of the rows taken as sweepSlots() lets wait. A sweep of slow
// designs (simulated: about a second each) hands them out one at a time, so that every worker has one.
OrderedRun sweepSchedule(const SweepPlan& plan, unsigned threads, bool slowDesigns = false);

// The core of runSweep: keep() on the worker, deliver() on the calling thread.
std::size_t
runSweepDesigns(const SweepPlan& plan, const SweepRunOptions& options,
                const std::function<void(std::size_t index, std::size_t slot, SweepRow&& row)>& keep,
                const std::function<void(std::size_t index, std::size_t slot)>& deliver);

template <class Shaped>
std::size_t runSweep(const SweepPlan& plan, const SweepRunOptions& options,
                     const std::function<Shaped(std::size_t index, SweepRow&& row)>& shape,
                     const std::function<void(std::size_t index, Shaped&& shaped)>& take)
{
    std::vector<std::optional<Shaped>> waiting(sweepSlots(sweepThreads(options.threads)));
    return runSweepDesigns(
        plan, options,
        [&](std::size_t index, std::size_t slot, SweepRow&& row) {
            waiting[slot] = shape(index, std::move(row));
        },
        // What `take` leaves of a row stays in its slot until a worker puts a later row there: its
        // memory goes back on that worker, beside the row it allocates next, rather than on this
        // thread, against the allocator of every worker in turn.
        [&](std::size_t index, std::size_t slot) { take(index, std::move(*waiting[slot])); });
}
