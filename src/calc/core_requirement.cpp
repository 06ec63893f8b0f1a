/*
 * Fits the design factors for the chosen core kind, derives the required core product from them
 * and shows it in the core dialog's caption. The fit must come first, because the product divides
 * by eta and by a term built from all five factors.
 */
#include "calc/core_requirement.h"

#include "calc/core_kinds.h"
#include "calc/floating_point.h"
#include "calc/mains.h"
#include "report/format_fixed.h"
#include "report/messages.h"
#include "report/report_language.h"

using floating_point::checked;

void fitCoreFactors(DesignState& s)
{
    floating_point::clearFaults();
    coreKindFacts(s.options.coreKind).fitFactors(s);
}

// Kept apart from the fit so that the product can be computed again after Bm changes; fitting
// again would overwrite the changed Bm.
void computeRequiredCoreProduct(DesignState& s)
{
    floating_point::clearFaults();
    // An eta of 0.8 gives k1 = 2.25.
    const double k1 = checked(1 / s.eta + 1);
    const double D = checked(1.11 * k1 * s.options.mains.frequency * s.Bm * s.j * s.kok * s.kst);
    s.SstSok11 = checked(s.Ptip * 100 / D);
}

std::string coreRequirementCaption(double SstSok11, char decimalSeparator, ReportLanguage language)
{
    // Built in one string: a refinement asks for the caption again at each core it tries.
    const std::string_view text = inLanguageView(messages::coreRequirement, language);
    std::string caption;
    // The 32 spare bytes are for the number appended below, to spare a second allocation.
    caption.reserve(text.size() + 32);
    caption += text;
    appendFixed(caption, SstSok11, 7, 3, decimalSeparator);
    return caption;
}

void showCoreRequirement(CalculationHost& host, const DesignState& s)
{
    if (host.showsCoreRequirement())
        host.setCoreRequirement(coreRequirementCaption(s.SstSok11, host.decimalSeparator(), host.language()));
}

void determineCoreRequirement(CalculationHost& host, DesignState& s)
{
    fitCoreFactors(s);
    computeRequiredCoreProduct(s);
    showCoreRequirement(host, s);
}

void writeTransformerHeading(ReportWriter& report)
{
    report.plain(report_lines::transformerHeading);
}
