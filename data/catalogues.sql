-- The component catalogues: plate cores, tape cores and enamelled winding wire.
BEGIN;
CREATE TABLE "magprovod.DB" (
  "SstSok" REAL PRIMARY KEY, "1" TEXT, "2" REAL, "3" REAL, "4" REAL, "5" REAL, "6" REAL,
  "7" REAL, "8" REAL, "9" REAL, "10" REAL, "11" REAL, "12" REAL);
CREATE TABLE "magnitoPL.db" (
  "SstSok" REAL PRIMARY KEY, "1" TEXT, "2" REAL, "3" REAL, "4" REAL, "5" REAL, "6" REAL,
  "7" REAL, "8" REAL, "9" REAL, "10" REAL, "11" REAL);
CREATE TABLE "namotochnij provod PEL.DB" (
  "Rassech" REAL PRIMARY KEY, "11" REAL, "22" REAL, "33" REAL);
COMMIT;
