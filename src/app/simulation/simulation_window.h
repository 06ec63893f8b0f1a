// The window of the command "Моделирование": the last complete design's physical check run off the GUI
// thread, the waves the engineer picks (the output voltage and the secondary current unless told
// otherwise) over the measured cycles (or the corrected design's first cycles at switch-on) as a
// chart, a table of the
// method's design beside the corrected one (the simulated figures, the windings as built and the
// corrected design's record, with a mark where they differ), the corrected design's parts to buy with
// their margins, the warnings where the method's design fails what was asked, and the netlists saved
// as files. A line at its top names the design shown. A new design replaces the one shown, which is
// emptied at once; one asked for while a simulation runs is simulated after it, and the earlier result
// is dropped. When the main window no longer has a complete design, the window shows none. A change of
// the language shows the kept result anew in it, without simulating again.
#pragma once

#include <array>
#include <optional>

#include <QCheckBox>
#include <QFutureWatcher>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QWidget>
#include <QtCharts/QChartView>

#include "calc/design_state.h"
#include "catalogue/sqlite_catalogue.h"
#include "report/language.h"
#include "simulation/check_netlist.h"
#include "simulation/corrected_design.h"
#include "simulation/part_ratings.h"

// What the physical check of a design gives, or its error.
struct DesignSimulation {
    std::optional<PhysicalCheck> check;
    std::optional<PartRatings> ratings;      // of the corrected design, when there is one
    std::optional<SimulatedSupply> switchOn; // its first cycles at switch-on, with the ratings
    QString error;                           // empty when it ran
};

// The waves the chart can show, in the order of their check boxes and of the chart's series.
enum class Trace {
    outputVoltage,
    secondaryCurrent,
    primaryCurrent,   // drawn from the mains
    diodeCurrent,     // D1's, forward
    capacitorCurrent, // into the filter capacitor
    mainsVoltage,
};
inline constexpr std::size_t traceCount = 6;

class SimulationWindow : public QWidget {
    Q_OBJECT

public:
    // The corrected design takes its wires and cores from the catalogue `aliases` name.
    SimulationWindow(char decimalSeparator, CatalogueAliases aliases, QWidget* parent);

    // Shows the window and simulates `design`.
    void simulate(const DesignState& design);
    // The main window no longer has the design shown or simulated: empties the window and drops the
    // result of a run still going.
    void withdrawDesign();
    bool isBusy() const;

    QLabel* Design; // "Расчет: Uo=12 В, Io=1 А, Kz=0,05, Upr=1 В, Ш14x15"

    QChartView* Chart;
    // Which design's waves the chart shows: the method's, or the corrected one's when there is one, its
    // last cycles or its first ones at switch-on.
    QRadioButton* ChartOfMethod;
    QRadioButton* ChartOfCorrected;
    QRadioButton* ChartOfSwitchOn;
    std::array<QCheckBox*, traceCount> Traces; // by Trace
    QCheckBox* trace(Trace wave) const { return Traces[static_cast<std::size_t>(wave)]; }
    QSplitter* Panes;   // the chart above, the warnings and the tables below
    QLabel* Warnings;   // where the method's design fails, in red; hidden when it holds
    QTabWidget* Tables; // the design table, and the parts list on the second page
    QTableWidget* Figures;
    QTableWidget* Parts;
    QLabel* PartsStatus; // why the parts list is empty; hidden when it is not
    QProgressBar* Busy;
    QLabel* Status;
    QPushButton* SaveNetlist;         // the corrected design's, or the method's when none was found
    QPushButton* SaveMethodNetlist;   // the method's own
    QLabel *ChartLabel, *TracesLabel; // "График:" and "Кривые:"

signals:
    // A simulation has been shown (or its error).
    void simulationShown();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    void start(const DesignState& design);
    void clearShown();
    void showResult();
    // The status of what the window shows, and the tables and warnings of the kept result, in the
    // calculation's language.
    void showStatus();
    void showChecked();
    ReportLanguage language() const;
    void showFigures(const DesignState& s, const PhysicalCheck& check);
    void showParts(const std::optional<PartRatings>& ratings);
    void showWarnings(const std::vector<std::string>& warnings);
    void showChart();
    void saveNetlist(NetlistOf design);

    char decimalSeparator_;
    CatalogueAliases catalogue_;
    QFutureWatcher<DesignSimulation> watcher_;
    std::optional<DesignState> shown_;   // the design whose simulation runs or is shown
    std::optional<DesignState> pending_; // asked for while one runs
    bool withdrawn_ = false;             // the running simulation's design is no longer the main window's
    std::optional<PhysicalCheck> shownCheck_;
    std::optional<SimulatedSupply> shownSwitchOn_;
    std::optional<PartRatings> shownRatings_;
    QString shownError_; // the simulation's error, shown in the status
};
