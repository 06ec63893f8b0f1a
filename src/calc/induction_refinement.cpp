/*
 * Adjusts the induction Bm in steps of 0.1 until the relative no-load current Iotrel lies from 30
 * to 50 percent. Each pass derives the required core product anew, chooses a core for it and
 * recomputes the current, all through the shared DesignState. The loop ends by reaching the band
 * or by an exception, such as the one at the pass bound.
 */
#include "calc/induction_refinement.h"

#include <cmath>

#include "calc/core_requirement.h"
#include "calc/core_selection.h"
#include "calc/curve_math.h"
#include "calc/errors.h"
#include "calc/floating_point.h"
#include "calc/mains.h"
#include "report/messages.h"

using floating_point::checked;

namespace {

bool outsideBand(double Iotrel)
{
    return Iotrel < 30 || Iotrel > 50;
}

class Refinement {
public:
    Refinement(CalculationHost& host, Catalogue& catalogue, DesignState& s)
        : host_(host), catalogue_(catalogue), s_(s)
    {
    }

    // Passes with the step d while the no-load current lies outside the band.
    void run(double d)
    {
        while (outsideBand(s_.Iotrel))
            pass(d);
    }

private:
    void pass(double d)
    {
        // Tested before anything changes, so the record keeps the last finished pass. Bm = 0.08
        // with a step of -0.1 would give -0.02 and ends the run here.
        if (passes_ == maxRefinementPasses || s_.Bm + d <= 0)
            abortCalculation(host_, messages::refinementBound, MessageKind::stop);
        ++passes_;
        s_.Bm = s_.Bm + d;
        computeRequiredCoreProduct(s_);
        showCoreRequirement(host_, s_);
        selectCore(host_, catalogue_, s_);
        // Must follow selectCore, since the weight Gst of the new core enters both Pst and Qst.
        computeNoLoadCurrent(s_);
    }

    CalculationHost& host_;
    Catalogue& catalogue_;
    DesignState& s_;
    int passes_ = 0;
};

} // namespace

void computeNoLoadCurrent(DesignState& s)
{
    const MainsSupply& supply = s.options.mains;
    floating_point::clearFaults();
    // The curves are for 50 Hz; their factors are 1 there.
    s.pst = checked(0.1065 * exp27(2.6305 * s.Bm) * supply.steelLossFactor());
    s.qst = checked(0.1705 * exp27(4.1381 * s.Bm) * supply.magnetizingPowerFactor());
    s.Pst = checked(s.pst * s.Gst * 0.001); // Gst in grams
    s.Ioa = checked(s.Pst / supply.voltage);
    s.Qst = checked(s.qst * s.Gst * 0.001);
    s.Ior = checked(s.Qst / supply.voltage);
    s.Iot = checked(std::sqrt(s.Ioa * s.Ioa + s.Ior * s.Ior));
    // With Kt = 4, I2 = 2, I1 = 0.5 and Iot = 0.4 the divisor is 1 and the result 40, inside the
    // band.
    s.Iotrel = checked(s.Iot / ((1 / s.Kt) * s.I2 + s.I1) * 100);
}

void refineInduction(CalculationHost& host, Catalogue& catalogue, DesignState& s)
{
    computeNoLoadCurrent(s);
    Refinement refinement(host, catalogue, s);
    // At most one of the two runs: raising ends inside the band.
    if (s.Iotrel < 30)
        refinement.run(+0.1);
    if (s.Iotrel > 50)
        refinement.run(-0.1);
}

void writeCoreLines(ReportWriter& report, const DesignState& s)
{
    namespace line = report_lines;
    // After an automatic search for plate cores, a requirement below 1.62 stands here raised to
    // 1.62.
    report.value(line::SstSok11, s.SstSok11);
    report.value(line::SstSok12, s.SstSok12);
    report.text(line::Marka, s.Marka);
    report.value(line::Iot, s.Iot);
}
