// The physical check as lines after the report, in the report's number style: the method's design
// simulated, then the corrected design ("Исправленный расчет") with its own simulated figures. A
// figure's line is a label, the figure's name, "=", the number with its precision and decimals, the
// unit; a quantity the report has keeps the report's own line.
#pragma once

#include <string>
#include <vector>

#include "report/language.h"
#include "simulation/corrected_design.h"

// Labels are padded to this many characters, so that the names stand in one column.
inline constexpr std::size_t labelWidth = 56;

// `label` (UTF-8) and spaces to labelWidth characters, or one space after a longer one.
std::string padded(std::string label);

// The simulation section, an empty line, and the corrected design's section, in `language`.
std::vector<std::string> physicalCheckLines(const DesignState& method, const PhysicalCheck& check,
                                            char decimalSeparator,
                                            ReportLanguage language = ReportLanguage::ru);

// What the corrected design changed against the method's: "магнитопровод, провод первичной обмотки, ..."
// in the order of the design's stages; empty when nothing.
std::string correctedChanges(const DesignState& method, const DesignState& corrected,
                             ReportLanguage language = ReportLanguage::ru);

// That the corrected design's loss density lies past the peak of the method's overheating curve, so
// that its overheating is the heat model's; empty when it lies within the curve.
std::string beyondMethodCurveText(const CorrectedDesign& corrected, char decimalSeparator,
                                  ReportLanguage language = ReportLanguage::ru);

// Why a design is not simulated: only a complete one is.
inline constexpr const char* notSimulatedText = "Моделирование выполняется только для законченного расчета.";
