// The data of a core and of a winding wire, as a catalogue row or a data dialog gives them.
#pragma once

#include <string>

// The core's designation and data: sizes a, h, c, b (mm), active section Sst (cm^2), weight Gst (g).
struct CoreData {
    std::string Marka;
    double a = 0, h = 0, c = 0, b = 0, Sst = 0, Gst = 0;
};

// A wire's copper diameter dm (mm), weight of 1 m g (g) and diameter over insulation diz (mm).
struct WireData {
    double dm = 0, g = 0, diz = 0;
};
