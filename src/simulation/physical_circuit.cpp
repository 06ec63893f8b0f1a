/*
 * Converts a finished design into the values of a circuit to simulate. windingCopper gives the
 * resistances and the leakage at one temperature, and physicalCircuit joins them to values taken
 * from the design alone, so another temperature needs only a new WindingCopper. copperLoss takes
 * the same resistances, which keeps the loss consistent with the circuit.
 */
#include "simulation/physical_circuit.h"

#include <numbers>

#include "simulation/typical_parts.h"
#include "simulation/winding_physics.h"

namespace {

constexpr double windingsInsulation = 0.2; // mm between the windings, as the method's lm2 takes it

} // namespace

WindingCopper windingCopper(const DesignState& s, double temperature)
{
    WindingCopper copper;
    copper.temperature = temperature;
    copper.R1 = windingResistance(s.ws, s.lm1, s.dm1, temperature);
    copper.R2 = windingResistance(s.ws2, s.lm2, s.dm2, temperature);
    // The builds, the height and the insulation are in mm and are scaled to metres; the mean turn
    // goes in unscaled.
    const ConcentricCoil coil{s.ws2,        (s.lm1 + s.lm2) / 2,       s.tw1 * 1e-3,
                              s.tw2 * 1e-3, windingsInsulation * 1e-3, s.hw * 1e-3};
    copper.leakage = leakageInductance(coil);
    return copper;
}

SupplyCircuit physicalCircuit(const DesignState& s, const WindingCopper& copper)
{
    SupplyCircuit circuit;
    circuit.mainsRms = s.options.mains.voltage;
    circuit.mainsFrequency = s.options.mains.frequency;
    const double omega = 2 * std::numbers::pi * circuit.mainsFrequency;
    circuit.R1 = copper.R1;
    circuit.Lm = circuit.mainsRms / (omega * s.Ior);
    circuit.Rc = circuit.mainsRms / s.Ioa;
    circuit.turnsRatio = s.ws2 / s.ws;
    circuit.R2 = copper.R2;
    circuit.Lp = copper.leakage;
    circuit.diodeSeriesResistance = diodeSeriesResistance(s.Io);
    // Needs the series resistance set just above, which takes its share of the drop Upr at 0.5 Io.
    circuit.diodeSaturationCurrent = diodeSaturationCurrent(s.Upr, 0.5 * s.Io, circuit.diodeSeriesResistance);
    circuit.C = s.C * 1e-6;
    // Takes C in farads, already converted: 2200 uF is 0.0022.
    circuit.capacitorSeriesResistance = capacitorSeriesResistance(circuit.C, s.Uobmaxp);
    circuit.load = {s.Io, s.Uo};
    circuit.initialOutput = s.Uo;
    return circuit;
}

double copperLoss(const WindingCopper& copper, double I1, double I2)
{
    return I1 * I1 * copper.R1 + I2 * I2 * copper.R2;
}
