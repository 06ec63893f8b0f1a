/*
 * Picks which run's supply circuit becomes the netlist and writes the comment lines that identify
 * it.
 */
#include "simulation/check_netlist.h"

#include "simulation/simulation.h"
#include "simulation/supply_circuit.h"

std::string checkedNetlist(const PhysicalCheck& check, NetlistOf design)
{
    const CorrectedDesign& c = check.corrected;
    const bool corrected = design == NetlistOf::corrected;
    // An incomplete corrected design falls through to the method's circuit, and the reason is then
    // added as a second comment.
    if (corrected && c.complete)
        return runNetlist(c.run.supply, {"* The corrected design: " + c.design.Marka + ", ws=" +
                                         shortNumber(c.design.ws) + ", ws2=" + shortNumber(c.design.ws2)});
    std::vector<std::string> comments{"* The method's own design, its windings at " +
                                      shortNumber(check.method.copper.temperature) + " degrees C"};
    if (corrected)
        comments.push_back("* No corrected design: " + c.reason);
    return runNetlist(check.method.supply, comments);
}
