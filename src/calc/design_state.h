// The record of one run of the calculate command, and the options it reads from the main window.
// Every number starts at 0 and every text empty; a quantity that no rule assigns goes on as 0.
#pragma once

#include <optional>
#include <string>

#include "calc/mains.h"

enum class SearchMode { manual, automatic };
enum class CoreKind { plate, tape };

struct DesignOptions {
    int searchStep = 2; // 1..5
    SearchMode coreSearch = SearchMode::automatic;
    CoreKind coreKind = CoreKind::plate;
    SearchMode wireSearch = SearchMode::automatic;
    MainsSupply mains;
};

// A number of the design record: it reads as a double, starts at 0, and knows whether a rule of the run
// assigned it, so that a record of the run can leave out what was never reached.
class Quantity {
public:
    constexpr Quantity() = default;
    constexpr Quantity& operator=(double value)
    {
        value_ = value;
        assigned_ = true;
        return *this;
    }
    constexpr operator double() const { return value_; }
    constexpr bool assigned() const { return assigned_; }

private:
    double value_ = 0;
    bool assigned_ = false;
};

// The texts of the four input boxes as converted, before the range checks; one that was not
// converted is empty.
struct ConvertedInputs {
    std::optional<double> Uo, Io, Kz, Upr;
};

struct DesignState {
    DesignOptions options;
    ConvertedInputs converted;

    // Design inputs (V, A, -, V).
    Quantity Uo, Io, Kz, Upr;

    // Rectifier and filter.
    Quantity rpr, rtr, rph, Lp, Ar, Br, Dr, Fr, Hr;
    Quantity U2, I2, Kt, I1, Po, Ptip;
    Quantity Iovp, Ivp, Ivmaxp, Uobmaxp, Uo1m, Kz0, fog, U2m;
    Quantity C, Um, Kf;

    // Core requirement and induction.
    Quantity Bm, j, kok, eta, kst, SstSok11;

    // Core (selection and refinement).
    Quantity SstSok12;
    std::string Marka; // assigned together with Gst
    Quantity a, h, c, b, Sst, Gst;
    Quantity pst, qst, Pst, Ioa, Qst, Ior, Iot, Iotrel;

    // Windings: turns, sections, wire, layout.
    Quantity ws, ws2, Spr1, Spr2, Spr11, Spr22;
    Quantity dm1, g1, diz1, dm2, g2, diz2;
    Quantity j1, j2, hw, wc1, wc2, N1, N2, tw1, tw2, tcoil;

    // Losses and heating.
    Quantity lm1, lm2, Gm1, Gm2, Pm1, Pm2, Psym, Soxl, qoxl, tr;

    // Results.
    Quantity sopr1, sopr2, DDU1, DDU2, KPDtr, Oshtr;
};
