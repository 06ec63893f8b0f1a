/*
 * Compares a design and its simulated figures with three kinds of limit and returns a sentence for
 * each one broken, at most four in all. The order is fixed: output voltage, primary winding,
 * secondary winding, window gap. The sentences are put into the requested language only at the
 * end.
 */
#include "simulation/check_warnings.h"

#include "report/format_fixed.h"
#include "simulation/corrected_design.h"
#include "simulation/section_language.h"

std::vector<std::string> methodWarnings(const DesignState& s, const SimulatedFigures& f, char separator,
                                        ReportLanguage language)
{
    // For display only: the comparisons below use unrounded values, so a figure just past its
    // limit can print the same as the limit.
    const auto number = [separator](double value) { return formatFixed(value, 5, 3, separator); };
    std::vector<std::string> warnings;
    const std::string output = "Выходное напряжение Uoм=" + number(f.outputVoltageMean) + " В ";
    const std::string asked = "заданного Uo=" + number(s.Uo) + " В";
    // A mean equal to Uo passes, and so does one exactly at the upper limit. For Uo = 12 the upper
    // warning starts above 13.2 V.
    if (f.outputVoltageMean < s.Uo)
        warnings.push_back(output + "ниже " + asked + ".");
    else if (f.outputVoltageMean > (1 + farAboveUo) * s.Uo)
        warnings.push_back(output + "выше " + asked + " более чем на " +
                           formatFixed(100 * farAboveUo, 5, 0, separator) + " %.");
    struct Winding {
        const char* name;
        const char* current;
        double rms, section;
    };
    const Winding windings[] = {{"первичной", "I1м", f.primaryCurrentRms, s.Spr11},
                                {"вторичной", "I2м", f.secondaryCurrentRms, s.Spr22}};
    // Amperes over mm^2: 0.6 A through 0.2 mm^2 is 3 A/mm^2, which warns when j is 2.5.
    for (const Winding& w : windings)
        if (w.rms / w.section > s.j)
            warnings.push_back(std::string("Плотность тока ") + w.name + " обмотки при токе " + w.current +
                               "=" + number(w.rms) + " А: " + number(w.rms / w.section) +
                               " А/мм^2, больше допустимой j=" + number(s.j) + " А/мм^2.");
    if (const double gap = s.c - s.tcoil; gap < leastWindowGap)
        warnings.push_back("Катушка не помещается в окне магнитопровода: зазор " + number(gap) +
                           " мм, менее " + formatFixed(leastWindowGap, 5, 0, separator) + " мм.");
    // Composed in Russian, as the sections' notes are; each phrase then in the language.
    for (std::string& warning : warnings)
        warning = sentenceText(std::move(warning), language);
    return warnings;
}
