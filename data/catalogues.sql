-- The component catalogues: plate cores, tape cores and enamelled winding wire, one table each.
-- The build turns this file into catalogues.db (data/CMakeLists.txt); the program only reads that file.
--
-- Keys. Each value of PlateCoreKeys, TapeCoreKeys and WireSections (src/calc/key_series.h) has exactly
-- one row (800 once in the tape table, though its series holds it twice). Each key is written with
-- the same decimal digits as in the series, so that it reads back as the very same double: lookups
-- compare keys for exact equality.
--
-- How the rows were made. A short script computed them from the public handbook data of
-- shared/reference (SOURCES.md there says how sure each column is: the wire data are partly
-- published, the core geometry comes from standard proportions) and the rules written below. The
-- script was thrown away; the rules are kept here, so that a row can be checked by hand.
--
-- Core tables ("magprovod.DB" plates, "magnitoPL.db" tape). Sizes in mm, sections in cm^2.
--   SstSok  the key: Sst x Sok in cm^4; Sst x Sok of the row lies within 2 % of it
--   "1"     designation, size a x size b
--   "2"     a: width of the centre leg, which carries the coil
--   "3"     h: window height
--   "4"     c: window width
--   "5"     overall width of the core, a + 2c + 2 x a/2 (outer legs a/2 wide), mm
--   "6"     overall height of the core, h + 2 x a/2 (yokes a/2 thick), mm
--   "7"     b: the other side of the leg section (stack height of plates, strip width of tape)
--   "8"     Sst = a x b / 100: section of the centre leg, geometric (the fill factor is in the weight)
--   "9"     Sok = c x h / 100: window area, cm^2
--   "10"    mean magnetic path length, cm
--   "11"    weight, g: steel volume x 7.65 g/cm^3 x steel fill factor (0.94 plates, 0.85 tape)
--   "12"    plates only: steel volume, cm^3 (gross, before the fill factor)
-- Within each core table the weight grows with the key: the induction refinement relies on it,
-- since then a pass that changes the core cannot carry the no-load current across its whole band.
--
-- Wire table ("namotochnij provod PEL.DB"), ПЭЛ round enamelled copper wire.
--   Rassech the key: copper section, mm^2
--   "11"    nominal copper diameter, mm
--   "22"    weight of 1 m of the copper, g: 8.89 g/cm^3 x pi d^2 / 4 (bare copper, enamel not included)
--   "33"    diameter over the insulation, mm (the maximum), always greater than "11"

BEGIN;

CREATE TABLE "magprovod.DB" (
  "SstSok" REAL PRIMARY KEY, "1" TEXT, "2" REAL, "3" REAL, "4" REAL, "5" REAL, "6" REAL,
  "7" REAL, "8" REAL, "9" REAL, "10" REAL, "11" REAL, "12" REAL);
CREATE TABLE "magnitoPL.db" (
  "SstSok" REAL PRIMARY KEY, "1" TEXT, "2" REAL, "3" REAL, "4" REAL, "5" REAL, "6" REAL,
  "7" REAL, "8" REAL, "9" REAL, "10" REAL, "11" REAL);
CREATE TABLE "namotochnij provod PEL.DB" (
  "Rassech" REAL PRIMARY KEY, "11" REAL, "22" REAL, "33" REAL);

-- Ш plate cores (E and I laminations). Window c = a, h = 2.5 a; outer legs and yokes a/2, so that
--   steel volume "12" = (overall width x overall height - 2 c h) x b = 2 a b (a + c + h) / 1000,
--   mean path "10" = (2 (c + h) + 2 a) / 10, the centre line around one window (c + a/2 by h + a/2).
-- The reference (plate_cores_sh.csv) finds these proportions in the key series; it matches no
-- published table, so every size here is computed. So that the weight grows with the key, each
-- lamination serves one range of keys and the stack b (any thickness, 0.5 mm steps) gives the key;
-- two keys close together share a lamination, the larger key with the thicker stack. This needs the
-- laminations Ш19 and Ш28 besides the reference's sizes. Where a designation differs from the
-- reference, or the reference has none (1.62, 2.16, 12.1), the row says so.
INSERT INTO "magprovod.DB" ("SstSok", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12") VALUES
--  SstSok   1 (a x b)   2 a    3 h   4 c      5      6   7 b   8 Sst   9 Sok  10 lm    11 G    12 V
  (  1.62,     'Ш9x9',  9.0,  22.5,  9.0,  36.0,  31.5,  9.0,   0.81,  2.025,   8.1,   47.2,   6.56),  -- not resolved in the reference
  (  2.16,    'Ш9x12',  9.0,  22.5,  9.0,  36.0,  31.5, 12.0,   1.08,  2.025,   8.1,   62.9,   8.75),  -- not resolved in the reference
  (   4.3,   'Ш12x10', 12.0,  30.0, 12.0,  48.0,  42.0, 10.0,    1.2,    3.6,  10.8,   93.2,  12.96),
  (   5.2,   'Ш12x12', 12.0,  30.0, 12.0,  48.0,  42.0, 12.0,   1.44,    3.6,  10.8,  111.8,  15.55),
  (   6.8,   'Ш12x16', 12.0,  30.0, 12.0,  48.0,  42.0, 16.0,   1.92,    3.6,  10.8,  149.1,  20.74),
  (   8.6,   'Ш12x20', 12.0,  30.0, 12.0,  48.0,  42.0, 20.0,    2.4,    3.6,  10.8,  186.4,  25.92),
  (  10.2,   'Ш14x15', 14.0,  35.0, 14.0,  56.0,  49.0, 15.0,    2.1,    4.9,  12.6,  190.3,  26.46),  -- reference: Ш16x10
  (  10.8,   'Ш14x16', 14.0,  35.0, 14.0,  56.0,  49.0, 16.0,   2.24,    4.9,  12.6,  203.0,  28.22),  -- reference: Ш12x25
  (  12.1, 'Ш14x17.5', 14.0,  35.0, 14.0,  56.0,  49.0, 17.5,   2.45,    4.9,  12.6,  222.0,  30.87),  -- not resolved in the reference
  (  13.7,   'Ш14x20', 14.0,  35.0, 14.0,  56.0,  49.0, 20.0,    2.8,    4.9,  12.6,  253.7,  35.28),
  (  16.6,   'Ш16x16', 16.0,  40.0, 16.0,  64.0,  56.0, 16.0,   2.56,    6.4,  14.4,  265.1,  36.86),
  (  20.5,   'Ш16x20', 16.0,  40.0, 16.0,  64.0,  56.0, 20.0,    3.2,    6.4,  14.4,  331.4,  46.08),
  (  24.0, 'Ш16x23.5', 16.0,  40.0, 16.0,  64.0,  56.0, 23.5,   3.76,    6.4,  14.4,  389.3,  54.14),  -- reference: Ш20x12
  (  25.6,   'Ш16x25', 16.0,  40.0, 16.0,  64.0,  56.0, 25.0,    4.0,    6.4,  14.4,  414.2,   57.6),
  (  32.0, 'Ш19x18.5', 19.0,  47.5, 19.0,  76.0,  66.5, 18.5,  3.515,  9.025,  17.1,  432.2,  60.11),  -- reference: Ш20x16
  (  32.6,   'Ш19x19', 19.0,  47.5, 19.0,  76.0,  66.5, 19.0,   3.61,  9.025,  17.1,  443.9,  61.73),  -- reference: Ш16x32
  (  40.0,   'Ш20x20', 20.0,  50.0, 20.0,  80.0,  70.0, 20.0,    4.0,   10.0,  18.0,  517.8,   72.0),
  (  41.0, 'Ш20x20.5', 20.0,  50.0, 20.0,  80.0,  70.0, 20.5,    4.1,   10.0,  18.0,  530.7,   73.8),  -- reference: Ш16x40
  (  50.0,   'Ш20x25', 20.0,  50.0, 20.0,  80.0,  70.0, 25.0,    5.0,   10.0,  18.0,  647.2,   90.0),
  (  64.0,   'Ш20x32', 20.0,  50.0, 20.0,  80.0,  70.0, 32.0,    6.4,   10.0,  18.0,  828.4,  115.2),
  (  80.0,   'Ш20x40', 20.0,  50.0, 20.0,  80.0,  70.0, 40.0,    8.0,   10.0,  18.0, 1035.5,  144.0),
  ( 100.0, 'Ш20x49.5', 20.0,  50.0, 20.0,  80.0,  70.0, 49.5,    9.9,   10.0,  18.0, 1281.4,  178.2),  -- reference: Ш20x50
  ( 125.0,   'Ш25x32', 25.0,  62.5, 25.0, 100.0,  87.5, 32.0,    8.0, 15.625,  22.5, 1294.4,  180.0),
  ( 156.0,   'Ш25x40', 25.0,  62.5, 25.0, 100.0,  87.5, 40.0,   10.0, 15.625,  22.5, 1618.0,  225.0),
  ( 164.0,   'Ш25x42', 25.0,  62.5, 25.0, 100.0,  87.5, 42.0,   10.5, 15.625,  22.5, 1698.9, 236.25),  -- reference: Ш32x20
  ( 195.0,   'Ш25x50', 25.0,  62.5, 25.0, 100.0,  87.5, 50.0,   12.5, 15.625,  22.5, 2022.5, 281.25),
  ( 205.0, 'Ш25x52.5', 25.0,  62.5, 25.0, 100.0,  87.5, 52.5, 13.125, 15.625,  22.5, 2123.6, 295.31),  -- reference: Ш32x25
  ( 250.0, 'Ш28x45.5', 28.0,  70.0, 28.0, 112.0,  98.0, 45.5,  12.74,   19.6,  25.2, 2308.7, 321.05),  -- reference: Ш25x64
  ( 261.0, 'Ш28x47.5', 28.0,  70.0, 28.0, 112.0,  98.0, 47.5,   13.3,   19.6,  25.2, 2410.1, 335.16),  -- reference: Ш32x32
  ( 328.0,   'Ш32x40', 32.0,  80.0, 32.0, 128.0, 112.0, 40.0,   12.8,   25.6,  28.8, 2650.9, 368.64),
  ( 400.0,   'Ш32x49', 32.0,  80.0, 32.0, 128.0, 112.0, 49.0,  15.68,   25.6,  28.8, 3247.3, 451.58),  -- reference: Ш40x25
  ( 410.0, 'Ш32x49.5', 32.0,  80.0, 32.0, 128.0, 112.0, 49.5,  15.84,   25.6,  28.8, 3280.5, 456.19),  -- reference: Ш32x50
  ( 512.0,   'Ш40x32', 40.0, 100.0, 40.0, 160.0, 140.0, 32.0,   12.8,   40.0,  36.0, 3313.6,  460.8),
  ( 522.0, 'Ш40x32.5', 40.0, 100.0, 40.0, 160.0, 140.0, 32.5,   13.0,   40.0,  36.0, 3365.4,  468.0),  -- reference: Ш32x64
  ( 640.0,   'Ш40x40', 40.0, 100.0, 40.0, 160.0, 140.0, 40.0,   16.0,   40.0,  36.0, 4142.0,  576.0),
  ( 656.0,   'Ш40x41', 40.0, 100.0, 40.0, 160.0, 140.0, 41.0,   16.4,   40.0,  36.0, 4245.6,  590.4),  -- reference: Ш32x80
  ( 800.0,   'Ш40x50', 40.0, 100.0, 40.0, 160.0, 140.0, 50.0,   20.0,   40.0,  36.0, 5177.5,  720.0),
  (1025.0,   'Ш40x64', 40.0, 100.0, 40.0, 160.0, 140.0, 64.0,   25.6,   40.0,  36.0, 6627.2,  921.6),
  (1280.0,   'Ш40x80', 40.0, 100.0, 40.0, 160.0, 140.0, 80.0,   32.0,   40.0,  36.0, 8284.0, 1152.0);

-- ШЛ tape-wound cut cores, the GOST 22050 sizes a x b. Window c = a, h = 2.5 a; steel volume =
--   Sst x mean path, mean path "10" = (2 (c + h) + pi a / 2) / 10 (centre line, rounded corners).
-- ШЛ6 and ШЛ8: the keys are a^3 b, a window of area a^2 (tape_cores_shl.csv); its shape is not
--   known and is taken as 2/3 a by 1.5 a (4 x 9 and 5.3 x 12 mm) within 2 % of the key.
-- 5.4, 40, 98 and 640, the first size of a family: with the standard window each would weigh less
--   than the last core of the size below. Their window is narrower and taller, of the same area, so
--   that the weight grows with the key.
INSERT INTO "magnitoPL.db" ("SstSok", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11") VALUES
--  SstSok    1 (a x b)   2 a    3 h   4 c      5      6   7 b  8 Sst    9 Sok  10 lm    11 G
  (  0.14,   'ШЛ6x6.5',  6.0,   9.0,  4.0,  20.0,  15.0,  6.5,  0.39,    0.36,  3.54,    9.0),  -- window of area a^2
  ( 0.173,     'ШЛ6x8',  6.0,   9.0,  4.0,  20.0,  15.0,  8.0,  0.48,    0.36,  3.54,   11.1),  -- window of area a^2
  ( 0.216,    'ШЛ6x10',  6.0,   9.0,  4.0,  20.0,  15.0, 10.0,   0.6,    0.36,  3.54,   13.8),  -- window of area a^2
  (  0.27,  'ШЛ6x12.5',  6.0,   9.0,  4.0,  20.0,  15.0, 12.5,  0.75,    0.36,  3.54,   17.3),  -- window of area a^2
  (  0.41,     'ШЛ8x8',  8.0,  12.0,  5.3,  26.6,  20.0,  8.0,  0.64,   0.636,  4.72,   19.6),  -- window of area a^2
  (  0.51,    'ШЛ8x10',  8.0,  12.0,  5.3,  26.6,  20.0, 10.0,   0.8,   0.636,  4.72,   24.5),  -- window of area a^2
  (  0.64,  'ШЛ8x12.5',  8.0,  12.0,  5.3,  26.6,  20.0, 12.5,   1.0,   0.636,  4.72,   30.7),  -- window of area a^2
  (  0.82,    'ШЛ8x16',  8.0,  12.0,  5.3,  26.6,  20.0, 16.0,  1.28,   0.636,  4.72,   39.3),  -- window of area a^2
  (   2.5,   'ШЛ10x10', 10.0,  25.0, 10.0,  40.0,  35.0, 10.0,   1.0,     2.5,  8.57,   55.7),
  (  3.12, 'ШЛ10x12.5', 10.0,  25.0, 10.0,  40.0,  35.0, 12.5,  1.25,     2.5,  8.57,   69.7),
  (   4.0,   'ШЛ10x16', 10.0,  25.0, 10.0,  40.0,  35.0, 16.0,   1.6,     2.5,  8.57,   89.2),
  (   5.0,   'ШЛ10x20', 10.0,  25.0, 10.0,  40.0,  35.0, 20.0,   2.0,     2.5,  8.57,  111.5),
  (   5.4, 'ШЛ12x12.5', 12.0,  40.0,  9.0,  42.0,  52.0, 12.5,   1.5,     3.6, 11.68,  114.0),  -- narrower window
  (   6.9,   'ШЛ12x16', 12.0,  30.0, 12.0,  48.0,  42.0, 16.0,  1.92,     3.6, 10.28,  128.4),
  (   8.7,   'ШЛ12x20', 12.0,  30.0, 12.0,  48.0,  42.0, 20.0,   2.4,     3.6, 10.28,  160.5),
  (  10.8,   'ШЛ12x25', 12.0,  30.0, 12.0,  48.0,  42.0, 25.0,   3.0,     3.6, 10.28,  200.6),
  (  16.6,   'ШЛ16x16', 16.0,  40.0, 16.0,  64.0,  56.0, 16.0,  2.56,     6.4, 13.71,  228.3),
  (  20.5,   'ШЛ16x20', 16.0,  40.0, 16.0,  64.0,  56.0, 20.0,   3.2,     6.4, 13.71,  285.3),
  (  25.6,   'ШЛ16x25', 16.0,  40.0, 16.0,  64.0,  56.0, 25.0,   4.0,     6.4, 13.71,  356.7),
  (  32.6,   'ШЛ16x32', 16.0,  40.0, 16.0,  64.0,  56.0, 32.0,  5.12,     6.4, 13.71,  456.6),
  (  40.0,   'ШЛ20x20', 20.0,  55.5, 18.0,  76.0,  75.5, 20.0,   4.0,    9.99, 17.84,  464.1),  -- narrower window
  (  50.0,   'ШЛ20x25', 20.0,  50.0, 20.0,  80.0,  70.0, 25.0,   5.0,    10.0, 17.14,  557.3),
  (  64.0,   'ШЛ20x32', 20.0,  50.0, 20.0,  80.0,  70.0, 32.0,   6.4,    10.0, 17.14,  713.4),
  (  80.0,   'ШЛ20x40', 20.0,  50.0, 20.0,  80.0,  70.0, 40.0,   8.0,    10.0, 17.14,  891.7),
  (  98.0,   'ШЛ25x25', 25.0,  69.5, 22.5,  95.0,  94.5, 25.0,  6.25, 15.6375, 22.33,  907.4),  -- narrower window
  ( 125.0,   'ШЛ25x32', 25.0,  62.5, 25.0, 100.0,  87.5, 32.0,   8.0,  15.625, 21.43, 1114.6),
  ( 156.0,   'ШЛ25x40', 25.0,  62.5, 25.0, 100.0,  87.5, 40.0,  10.0,  15.625, 21.43, 1393.3),
  ( 195.0,   'ШЛ25x50', 25.0,  62.5, 25.0, 100.0,  87.5, 50.0,  12.5,  15.625, 21.43, 1741.6),
  ( 261.0,   'ШЛ32x32', 32.0,  80.0, 32.0, 128.0, 112.0, 32.0, 10.24,    25.6, 27.43, 1826.2),
  ( 328.0,   'ШЛ32x40', 32.0,  80.0, 32.0, 128.0, 112.0, 40.0,  12.8,    25.6, 27.43, 2282.8),
  ( 410.0,   'ШЛ32x50', 32.0,  80.0, 32.0, 128.0, 112.0, 50.0,  16.0,    25.6, 27.43, 2853.5),
  ( 523.0,   'ШЛ32x64', 32.0,  80.0, 32.0, 128.0, 112.0, 64.0, 20.48,    25.6, 27.43, 3652.4),
  ( 640.0,   'ШЛ40x40', 40.0, 109.5, 36.5, 153.0, 149.5, 40.0,  16.0, 39.9675, 35.48, 3691.7),  -- narrower window
  ( 800.0,   'ШЛ40x50', 40.0, 100.0, 40.0, 160.0, 140.0, 50.0,  20.0,    40.0, 34.28, 4458.5),
  (1025.0,   'ШЛ40x64', 40.0, 100.0, 40.0, 160.0, 140.0, 64.0,  25.6,    40.0, 34.28, 5706.9),
  (1280.0,   'ШЛ40x80', 40.0, 100.0, 40.0, 160.0, 140.0, 80.0,  32.0,    40.0, 34.28, 7133.6);

-- ПЭЛ wire (winding_wire_pel.csv). Diameter over insulation: the ПЭЛ value of a published handbook
-- table for 0.05 to 0.49 mm; the IEC 60317 grade 1 maximum where IEC has the size; for the other
-- sizes a linear interpolation between the neighbouring IEC sizes (marked "interpolated").
-- 0.06 mm: 0.0785 as printed (probably 0.075; the larger value errs on the safe side).
-- 1.3027 is no standard section (it would be 1.288 mm); its row is the 1.30 mm wire.
INSERT INTO "namotochnij provod PEL.DB" ("Rassech", "11", "22", "33") VALUES
--   Rassech  11 d    22 g/m  33 diz
  (0.000706, 0.03, 0.006284,  0.037),  -- IEC 60317
  ( 0.00126, 0.04,  0.01117,  0.049),  -- IEC 60317
  ( 0.00196, 0.05,  0.01746,  0.065),  -- ПЭЛ
  ( 0.00283, 0.06,  0.02514, 0.0785),  -- ПЭЛ
  ( 0.00385, 0.07,  0.03421,  0.085),  -- ПЭЛ
  ( 0.00503, 0.08,  0.04469,  0.095),  -- ПЭЛ
  ( 0.00636, 0.09,  0.05656,  0.105),  -- ПЭЛ
  ( 0.00785, 0.10,  0.06982,  0.120),  -- ПЭЛ
  (  0.0095, 0.11,  0.08448,  0.130),  -- ПЭЛ
  ( 0.01327, 0.13,    0.118,  0.150),  -- ПЭЛ
  ( 0.01539, 0.14,   0.1369,  0.160),  -- ПЭЛ
  ( 0.01767, 0.15,   0.1571,  0.170),  -- ПЭЛ
  ( 0.02011, 0.16,   0.1787,  0.180),  -- ПЭЛ
  (  0.0227, 0.17,   0.2018,  0.190),  -- ПЭЛ
  ( 0.02545, 0.18,   0.2262,  0.200),  -- ПЭЛ
  ( 0.02835, 0.19,   0.2521,  0.210),  -- ПЭЛ
  ( 0.03142, 0.20,   0.2793,  0.225),  -- ПЭЛ
  ( 0.03464, 0.21,   0.3079,  0.235),  -- ПЭЛ
  ( 0.04155, 0.23,   0.3694,  0.255),  -- ПЭЛ
  ( 0.04909, 0.25,   0.4364,  0.275),  -- ПЭЛ
  ( 0.05726, 0.27,    0.509,  0.305),  -- ПЭЛ
  ( 0.06605, 0.29,   0.5872,  0.325),  -- ПЭЛ
  ( 0.07548, 0.31,    0.671,  0.350),  -- ПЭЛ
  ( 0.08553, 0.33,   0.7604,  0.370),  -- ПЭЛ
  ( 0.09621, 0.35,   0.8553,  0.390),  -- ПЭЛ
  (  0.1134, 0.38,    1.008,  0.420),  -- ПЭЛ
  (   0.132, 0.41,    1.174,  0.450),  -- ПЭЛ
  (  0.1521, 0.44,    1.352,  0.485),  -- ПЭЛ
  (  0.1735, 0.47,    1.542,  0.515),  -- ПЭЛ
  (  0.1886, 0.49,    1.676,  0.535),  -- ПЭЛ
  (  0.2043, 0.51,    1.816,  0.554),  -- IEC 60317, interpolated
  (  0.2206, 0.53,    1.961,  0.575),  -- IEC 60317, interpolated
  (  0.2376, 0.55,    2.112,  0.596),  -- IEC 60317, interpolated
  (  0.2552, 0.57,    2.269,  0.616),  -- IEC 60317, interpolated
  (  0.2734, 0.59,    2.431,  0.637),  -- IEC 60317, interpolated
  (  0.3019, 0.62,    2.684,  0.669),  -- IEC 60317, interpolated
  (  0.3217, 0.64,     2.86,  0.689),  -- IEC 60317, interpolated
  (  0.3526, 0.67,    3.134,  0.721),  -- IEC 60317, interpolated
  (  0.3739, 0.69,    3.324,  0.741),  -- IEC 60317, interpolated
  (  0.4072, 0.72,     3.62,  0.772),  -- IEC 60317, interpolated
  (  0.4301, 0.74,    3.823,  0.793),  -- IEC 60317, interpolated
  (  0.5027, 0.80,    4.469,  0.855),  -- IEC 60317
  (  0.5411, 0.83,     4.81,  0.886),  -- IEC 60317, interpolated
  (  0.5809, 0.86,    5.164,  0.917),  -- IEC 60317, interpolated
  (  0.6362, 0.90,    5.656,  0.959),  -- IEC 60317
  (  0.6793, 0.93,    6.039,  0.990),  -- IEC 60317, interpolated
  (  0.7238, 0.96,    6.435,  1.021),  -- IEC 60317, interpolated
  (  0.7854, 1.00,    6.982,  1.062),  -- IEC 60317
  (  0.8495, 1.04,    7.552,  1.103),  -- IEC 60317, interpolated
  (  0.9161, 1.08,    8.144,  1.143),  -- IEC 60317, interpolated
  (  0.9852, 1.12,    8.758,  1.184),  -- IEC 60317
  (  1.0568, 1.16,    9.395,  1.225),  -- IEC 60317, interpolated
  (   1.131, 1.20,    10.05,  1.265),  -- IEC 60317, interpolated
  (  1.2272, 1.25,    10.91,  1.316),  -- IEC 60317
  (  1.3027, 1.30,     11.8,  1.367),  -- IEC 60317, interpolated; 1.30 mm wire
  (  1.4314, 1.35,    12.73,  1.417),  -- IEC 60317, interpolated
  (  1.5394, 1.40,    13.69,  1.468),  -- IEC 60317
  (  1.6513, 1.45,    14.68,  1.518),  -- IEC 60317, interpolated
  (  1.7672, 1.50,    15.71,  1.569),  -- IEC 60317, interpolated
  (  1.9113, 1.56,    16.99,  1.630),  -- IEC 60317, interpolated
  (  2.0612, 1.62,    18.32,  1.690),  -- IEC 60317, interpolated
  (   2.217, 1.68,    19.71,  1.751),  -- IEC 60317, interpolated
  (   2.378, 1.74,    21.14,  1.811),  -- IEC 60317, interpolated
  (   2.573, 1.81,    22.87,  1.882),  -- IEC 60317, interpolated
  (   2.776, 1.88,    24.68,  1.953),  -- IEC 60317, interpolated
  (   2.987, 1.95,    26.55,  2.023),  -- IEC 60317, interpolated
  (   3.205, 2.02,    28.49,  2.094),  -- IEC 60317, interpolated
  (   3.464, 2.10,    30.79,  2.175),  -- IEC 60317, interpolated
  (   4.012, 2.26,    35.66,  2.336),  -- IEC 60317, interpolated
  (   4.676, 2.44,    41.57,  2.518);  -- IEC 60317, interpolated

COMMIT;
