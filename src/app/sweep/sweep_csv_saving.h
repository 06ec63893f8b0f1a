// The saving of a sweep's table as psu-calc --sweep writes it, off the GUI thread: the rows are run
// again on every core in sweep order and written a piece at a time through a streamed safe writer, so
// that ten million rows take no more memory than a piece and the rows waiting for their turn. A save
// stopped, or one that fails, leaves the old file at that name byte for byte.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>

#include "base/safe_file_writer.h"
#include "calc/ending.h"
#include "catalogue/memory_catalogue.h"
#include "sweep/sweep_plan.h"

class SweepCsvSaving {
public:
    // Starts writing the first `rows` designs of `plan` on the tables that the sweep read. Throws
    // PlatformError at once, on the calling thread, when the name can take no bytes.
    SweepCsvSaving(const std::string& path, std::shared_ptr<const SweepPlan> plan,
                   std::shared_ptr<const MemoryCatalogue::Snapshot> tables, std::size_t rows);
    // Stops a save that has not ended and waits for it: the old file stays.
    ~SweepCsvSaving();
    SweepCsvSaving(const SweepCsvSaving&) = delete;
    SweepCsvSaving& operator=(const SweepCsvSaving&) = delete;

    // After whole rows; the file is left as it was.
    void stop();

    std::size_t rows() const { return rows_; }
    // The rows written so far, in sweep order.
    std::size_t written() const { return written_; }
    bool ended() const { return ended_; }
    // Once ended(): how.
    enum class Outcome { saved, stopped, failed };
    Outcome outcome() const { return outcome_; }
    // Of a save that failed: the platform error, as the window shows it.
    const Ending& failure() const { return failure_; }

private:
    void run();

    const std::size_t rows_;
    std::shared_ptr<const SweepPlan> plan_;
    std::shared_ptr<const MemoryCatalogue::Snapshot> tables_;
    std::atomic<bool> stopped_{false}, halt_{false}, ended_{false};
    std::atomic<std::size_t> written_{0};
    std::unique_ptr<StreamedFileWriter> file_;
    Outcome outcome_ = Outcome::stopped;
    Ending failure_;
    std::thread worker_;
};
