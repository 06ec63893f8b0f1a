#include "app/sweep/sweep_csv_saving.h"

#include <exception>

#include "sweep/sweep_csv.h"
#include "sweep/sweep_run.h"

namespace {

// The text handed to the writer at a time: large enough that the writes cost nothing beside the rows,
// small beside the table of a large sweep.
constexpr std::size_t pieceBytes = 1 << 20;

} // namespace

SweepCsvSaving::SweepCsvSaving(const std::string& path, std::shared_ptr<const SweepPlan> plan,
                               std::shared_ptr<const MemoryCatalogue::Snapshot> tables, std::size_t rows)
    : rows_(rows), plan_(std::move(plan)), tables_(std::move(tables)),
      file_(std::make_unique<StreamedFileWriter>(path))
{
    worker_ = std::thread([this] { run(); });
}

SweepCsvSaving::~SweepCsvSaving()
{
    stop();
    if (worker_.joinable())
        worker_.join();
}

void SweepCsvSaving::stop()
{
    stopped_ = true;
    halt_ = true;
}

void SweepCsvSaving::run()
{
    std::exception_ptr writeFailed;
    bool committed = false;
    failure_ = endingOf([&] {
        std::string piece = sweepCsvHeader();
        piece.reserve(pieceBytes + 4096);
        if (rows_ > 0 && plan_ && tables_) {
            SweepRunOptions options;
            options.makeCatalogue = [tables = tables_] { return std::make_unique<MemoryCatalogue>(tables); };
            // Set by a stop, or once the last row of the table is in: the plan may have more designs
            // than the sweep shown, one that was cancelled.
            options.cancel = &halt_;
            runSweep<std::string>(
                *plan_, options, [](std::size_t, SweepRow&& row) { return sweepCsvRecord(row); },
                [&](std::size_t index, std::string&& record) {
                    if (index >= rows_ || writeFailed)
                        return;
                    piece += record;
                    if (piece.size() >= pieceBytes) {
                        // Not thrown through the pool of workers: the sweep is halted instead.
                        try {
                            file_->write(piece);
                        } catch (...) {
                            writeFailed = std::current_exception();
                            halt_ = true;
                            return;
                        }
                        piece.clear();
                    }
                    written_ = index + 1;
                    if (index + 1 >= rows_)
                        halt_ = true;
                });
        }
        if (writeFailed)
            std::rethrow_exception(writeFailed);
        if (stopped_)
            return;
        file_->write(piece);
        file_->commit();
        committed = true;
    });
    // A stop that comes as the file takes its name is too late: the table is saved.
    if (failure_.kind != Ending::complete)
        outcome_ = Outcome::failed;
    else
        outcome_ = committed ? Outcome::saved : Outcome::stopped;
    // Without commit() the temporary file goes, and the old file stays as it was.
    file_.reset();
    ended_ = true;
}
