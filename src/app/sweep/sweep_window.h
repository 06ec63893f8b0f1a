// The "Обзор вариантов" window: many automatic designs over one input of the main window. The
// engineer picks the swept input (Uo, Io, Kz or Upr) and its range; the other inputs and the options
// come from the main window when "Расчет" is pressed (the searches always automatic), and "оба вида"
// sweeps both core kinds. The designs run off the GUI thread on every core (sweep/sweep_run.h) with a
// progress bar and "Отмена"; as they run, the chart shows the quantities chosen (at first core weight,
// copper weight, overheating and efficiency) against the input with the core designation marked where
// it changes and the designs that stopped or need data marked at its foot, the table shows every row
// done, and "Сохранить CSV..." writes the table as psu-calc --sweep does. The worker hands the rows
// over in batches (some tens of milliseconds of designs each), so that the GUI thread does little at a
// time whatever the size of the sweep, and "Отмена" shows the rows done at once.
// Its texts, the table's and the chart's are in the windows' language and change with it at once.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include "app/sweep/sweep_chart.h"
#include "app/sweep/sweep_csv_saving.h"
#include "app/sweep/sweep_rows_model.h"
#include "catalogue/sqlite_catalogue.h"
#include "sweep/sweep_plan.h"

class TSDIAppForm;
class QChartView;

class SweepWindow : public QWidget {
    Q_OBJECT

public:
    SweepWindow(TSDIAppForm& mainWindow, CatalogueAliases catalogueAliases, char decimalSeparator,
                QWidget* parent = nullptr);
    ~SweepWindow() override;

    QComboBox* input;
    QLineEdit *from, *to, *step;
    QCheckBox* bothKinds;
    // A second swept input: the chart draws a family of curves, one for each of its values.
    QCheckBox* family;
    QComboBox* familyInput;
    QLineEdit *familyFrom, *familyTo, *familyStep;
    QPushButton *start, *cancel, *saveCsv;
    QToolButton* quantities; // its menu: which quantities the chart draws
    QProgressBar* progress;
    QLabel* status;
    QChartView* chartView;
    QTableView* table;
    SweepRowsModel* rows;

    bool running() const { return worker_.joinable(); }
    // "Сохранить CSV..." writes the file off the GUI thread, a piece at a time.
    bool saving() const { return saving_ != nullptr; }
    // The designs of the sweep that "Расчет" would run now; a SweepError says what is wrong.
    SweepPlan plan() const;
    // Why "Расчет" would run nothing now, in the window's words: an input of the main window that the
    // calculation would refuse before it starts (empty, not a number), or a range that cannot be swept.
    std::optional<QString> refusal() const;

    // A text of the window in the language of the moment: the status line's, said again in the
    // other language when the language changes.
    using Words = std::function<QString()>;

    // "Расчет", "Отмена" and "Сохранить CSV..."
    void startSweep();
    void cancelSweep();
    void saveTable();
    // What "Сохранить CSV..." does once the file is named.
    void saveTableAs(const QString& file);

signals:
    // After a sweep ended, complete or cancelled, and its rows are shown.
    void sweepEnded();
    // After a save ended, whole, stopped or failed, and the window says so.
    void savingEnded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    std::optional<Words> refusalWords() const;
    void setStatus(Words words);
    void showSavingProgress(std::size_t written, std::size_t rowCount);
    struct Pipe;
    void takeBatch(const std::shared_ptr<Pipe>& pipe);
    void inputChosen();
    void familyInputChosen();
    std::optional<InputBox> familyBox() const;
    DesignSettings mainWindowSettings() const;
    // Empties the chart and the table, and the progress, and disables saving.
    void clearResult();
    std::vector<std::size_t> chosenQuantities() const;
    // Those of the chosen that the chart draws: the first alone for a family.
    std::vector<std::size_t> drawnQuantities() const;
    void drawChart() { draw(false); }
    // Returns whether the designations' marks were left for the next drawing (drawSweep()).
    bool draw(bool marksLater);
    void fitColumns();
    void joinWorker();
    void showSaving();

    TSDIAppForm& mainWindow_;
    const CatalogueAliases catalogueAliases_;
    const char decimalSeparator_;
    std::thread worker_;
    std::atomic<bool> cancelled_{false};
    std::shared_ptr<Pipe> pipe_;
    bool drawQueued_ = false;
    std::vector<SweepPoint> points_;               // decimated
    std::shared_ptr<const DecimatedSweep> curves_; // of the sweep ended
    std::optional<InputBox> chartFamily_;          // of the sweep shown
    std::unique_ptr<SweepCsvSaving> saving_;
    QTimer* savingShown_ = nullptr; // the save's progress, now and then
    QLabel* sweptLabel_;
    std::array<QLabel*, 2> fromLabels_, toLabels_, stepLabels_; // of the first input's row and the second's
    QString savedFile_;
    Words statusWords_; // the status line's
    Words sweepWords_;  // the sweep's own, before a save's note
    int sweepProgressMax_ = 0, sweepProgress_ = 0;
};
