// The record of one run of the calculate command, and the options it reads from the main window.
// Every number starts at 0 and every text empty; a quantity that no rule assigns goes on as 0.
#pragma once

#include <string>

enum class SearchMode { manual, automatic };
enum class CoreKind { plate, tape };

struct DesignOptions {
    int searchStep = 2; // 1..5
    SearchMode coreSearch = SearchMode::automatic;
    CoreKind coreKind = CoreKind::plate;
    SearchMode wireSearch = SearchMode::automatic;
};

struct DesignState {
    DesignOptions options;

    // Design inputs (V, A, -, V).
    double Uo = 0, Io = 0, Kz = 0, Upr = 0;

    // Rectifier and filter.
    double rpr = 0, rtr = 0, rph = 0, Lp = 0, Ar = 0, Br = 0, Dr = 0, Fr = 0, Hr = 0;
    double U2 = 0, I2 = 0, Kt = 0, I1 = 0, Po = 0, Ptip = 0;
    double Iovp = 0, Ivp = 0, Ivmaxp = 0, Uobmaxp = 0, Uo1m = 0, Kz0 = 0, fog = 0, U2m = 0;
    double C = 0, Um = 0, Kf = 0;

    // Core requirement and induction.
    double Bm = 0, j = 0, kok = 0, eta = 0, kst = 0, SstSok11 = 0;

    // Core (selection and refinement).
    double SstSok12 = 0;
    std::string Marka;
    double a = 0, h = 0, c = 0, b = 0, Sst = 0, Gst = 0;
    double pst = 0, qst = 0, Pst = 0, Ioa = 0, Qst = 0, Ior = 0, Iot = 0, Iotrel = 0;

    // Windings: turns, sections, wire, layout.
    double ws = 0, ws2 = 0, Spr1 = 0, Spr2 = 0, Spr11 = 0, Spr22 = 0;
    double dm1 = 0, g1 = 0, diz1 = 0, dm2 = 0, g2 = 0, diz2 = 0;
    double j1 = 0, j2 = 0, hw = 0, wc1 = 0, wc2 = 0, N1 = 0, N2 = 0, tw1 = 0, tw2 = 0, tcoil = 0;

    // Losses and heating.
    double lm1 = 0, lm2 = 0, Gm1 = 0, Gm2 = 0, Pm1 = 0, Pm2 = 0, Psym = 0, Soxl = 0, qoxl = 0, tr = 0;

    // Results.
    double sopr1 = 0, sopr2 = 0, DDU1 = 0, DDU2 = 0, KPDtr = 0, Oshtr = 0;
};
