#include "sweep/sweep_run.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <thread>
#include <unordered_map>

#include "base/shortest_number.h"
#include "calc/run_record.h"
#include "catalogue/memory_catalogue.h"
#include "sweep/sweep_pool.h"

namespace {

// Designs handed to a worker at a time, and chunks that may run ahead per worker: a chunk takes some
// hundreds of microseconds, which makes the hand-over cheap beside it (with 16 designs a chunk a sweep
// on 15 threads took about twice the wall time, measured once), and the rows in waiting stay a few
// thousand.
constexpr std::size_t designsPerChunk = 64;
constexpr std::size_t chunksAheadPerThread = 16;
// The rows in waiting whatever the threads: a JSON record takes some kilobytes, and 16 chunks for
// each of 1,024 threads held 3.8 GB. With 4,096 a sweep on 15 threads was as fast as with 16 chunks
// each (measured once). A worker needs a chunk of the window to run at all, so there are never more
// workers than its chunks.
constexpr std::size_t rowsWaitingAtMost = 4096;
constexpr std::size_t windowChunksAtMost = rowsWaitingAtMost / designsPerChunk;

std::size_t windowChunks(unsigned threads)
{
    return std::min(chunksAheadPerThread * sweepThreads(threads), windowChunksAtMost);
}

DataRequest requestOf(DataDialog dialog, const DesignState& s)
{
    switch (dialog) {
    case DataDialog::core:
        return {dialog, "SstSok12", s.SstSok12};
    case DataDialog::primaryWire:
        return {dialog, "Spr11", s.Spr11};
    case DataDialog::secondaryWire:
        break;
    }
    return {dialog, "Spr22", s.Spr22};
}

// A worker's catalogue for the whole sweep, told once that a calculation begins: a store that looks at
// its file per calculation does so at the first design only. A look per design would cost more than
// the design itself once many workers ask the kernel about the same file at once.
//
// What a key found (a row, or that none has it) is kept for the rest of the sweep: the rows do not
// change while it runs, and the designs of a sweep look up few keys, each many times, at a cost beside
// the design's own. A lookup that failed is not kept, so that each design that looks it up again gets
// its error.
class SweepCatalogue : public Catalogue {
public:
    explicit SweepCatalogue(std::unique_ptr<Catalogue> store) : store_(std::move(store))
    {
        store_->beginCalculation();
    }

    std::optional<CoreData> findCore(CoreKind kind, double key, char decimalSeparator) override
    {
        const Key found{std::bit_cast<std::uint64_t>(key), static_cast<int>(kind), decimalSeparator};
        if (const auto kept = cores_.find(found); kept != cores_.end())
            return kept->second;
        return cores_.emplace(found, store_->findCore(kind, key, decimalSeparator)).first->second;
    }
    std::optional<WireData> findWire(double key, char decimalSeparator) override
    {
        const Key found{std::bit_cast<std::uint64_t>(key), 0, decimalSeparator};
        if (const auto kept = wires_.find(found); kept != wires_.end())
            return kept->second;
        return wires_.emplace(found, store_->findWire(key, decimalSeparator)).first->second;
    }

private:
    // The key's bits: -0 and 0, which compare equal, are looked up apart as the store was asked.
    struct Key {
        std::uint64_t bits;
        int kind;
        char decimalSeparator;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const
        {
            return std::hash<std::uint64_t>{}(key.bits ^ (static_cast<std::uint64_t>(key.kind) << 8) ^
                                              static_cast<unsigned char>(key.decimalSeparator));
        }
    };

    std::unique_ptr<Catalogue> store_;
    std::unordered_map<Key, std::optional<CoreData>, KeyHash> cores_;
    std::unordered_map<Key, std::optional<WireData>, KeyHash> wires_;
};

} // namespace

SweepRow runDesign(const DesignSettings& design, char decimalSeparator, Catalogue& catalogue)
{
    SweepHost host(design, decimalSeparator);
    // The outcome made in place, not copied: a design record is about 1.5 kB.
    SweepRow row{calculate(host, catalogue, ReportLines::skipped), host.messages(), std::nullopt};
    if (host.dialogShown())
        row.needsData = requestOf(*host.dialogShown(), row.outcome.design);
    return row;
}

std::string_view dialogName(DataDialog dialog)
{
    switch (dialog) {
    case DataDialog::core:
        return "core";
    case DataDialog::primaryWire:
        return "primary-wire";
    case DataDialog::secondaryWire:
        break;
    }
    return "secondary-wire";
}

std::string_view sweepEndingName(const SweepRow& row)
{
    return row.needsData ? "needs-data" : endingName(row.outcome.ending);
}

std::string sweepEndingMessage(const SweepRow& row)
{
    if (row.needsData)
        return std::string(dialogName(row.needsData->dialog)) +
               " dialog: " + std::string(row.needsData->keyName) + "=" + shortestNumber(row.needsData->key);
    return row.outcome.ending.message;
}

unsigned sweepThreads(unsigned threads)
{
    if (threads == 0)
        threads = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::min<std::size_t>(threads, windowChunksAtMost));
}

std::size_t sweepSlots(unsigned threads)
{
    return designsPerChunk * windowChunks(threads);
}

OrderedRun sweepSchedule(const SweepPlan& plan, unsigned threads, bool slowDesigns)
{
    OrderedRun run;
    run.count = plan.size();
    run.threads = sweepThreads(threads);
    run.chunk = designsPerChunk;
    run.window = windowChunks(threads);
    if (slowDesigns) {
        run.chunk = 1;
        run.window = chunksAheadPerThread * run.threads;
    }
    return run;
}

std::size_t runSweepDesigns(const SweepPlan& plan, const SweepRunOptions& options,
                            const std::function<void(std::size_t, std::size_t, SweepRow&&)>& keep,
                            const std::function<void(std::size_t, std::size_t)>& deliver)
{
    OrderedRun run = sweepSchedule(plan, options.threads);
    run.cancel = options.cancel;
    const std::size_t slots = sweepSlots(options.threads);

    std::shared_ptr<const MemoryCatalogue::Snapshot> tables;
    if (!options.makeCatalogue)
        tables = MemoryCatalogue::readAll(options.catalogue);
    std::vector<std::unique_ptr<SweepCatalogue>> catalogues(run.threads);
    for (auto& catalogue : catalogues) {
        std::unique_ptr<Catalogue> store;
        if (tables)
            store = std::make_unique<MemoryCatalogue>(tables);
        else
            store = options.makeCatalogue();
        catalogue = std::make_unique<SweepCatalogue>(std::move(store));
    }
    return runOrdered(
        run,
        [&](unsigned worker, std::size_t index) {
            keep(index, index % slots,
                 runDesign(plan.design(index), plan.decimalSeparator(), *catalogues[worker]));
        },
        [&](std::size_t index) { deliver(index, index % slots); }, options.progress);
}
