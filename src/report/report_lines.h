// Every line of the report, in report order: its label, the precision and decimals of its number, and
// its unit suffix. Copied character for character: the runs of spaces are part of the text, and a few
// letters that look Cyrillic are Latin (the "C" that opens the labels of Psym, sopr1 and sopr2, the "C"
// of the suffix of tr, the "B" of the suffix of Um).
#pragma once

#include <cstddef>
#include <string_view>

namespace report_lines {

enum class Rounding { asComputed, wholeNumber };

struct ValueLine {
    std::string_view label;
    int precision;
    int digits;
    std::string_view suffix;
    Rounding rounding = Rounding::asComputed; // wholeNumber: half to even, for the line only
};

// clang-format off
inline constexpr std::string_view title = "                Программа расчета маломощного блока питания"; // 1
inline constexpr std::string_view inputsHeading = "Исходные данные проектирования:"; // 2
inline constexpr ValueLine Uo{"Выходное напряжение блока питания                             Uo=", 5, 3, " В;"}; // 3
inline constexpr ValueLine Io{"Ток нагрузки                                                                        Io=", 5, 3, " А;"}; // 4
inline constexpr ValueLine Kz{"Коэффициент пульсаций напряжения                             Kz=", 5, 3, ""}; // 5
inline constexpr ValueLine Upr{"Падение напряжения на диоде                                         Upr=", 5, 3, " В;"}; // 6
// After line 6 only when the mains is not the method's 220 V at 50 Hz: one line of the two values.
inline constexpr ValueLine mainsVoltage{"Напряжение и частота питающей сети                            U1=", 5, 3, " В, "};
inline constexpr ValueLine mainsFrequency{"f=", 5, 3, " Гц;"};
inline constexpr std::string_view rectifierHeading = "Расчет выпрямителя и сглаживающего фильтра:"; // 7
inline constexpr ValueLine Lp{"Индуктивность рассеяния трансформатора                     Lp=", 8, 6, " Гн;"}; // 8
inline constexpr ValueLine U2{"Напряжение вторичной обмотки                                     U2=", 5, 3, " В;"}; // 9
inline constexpr ValueLine I2{"Ток вторичной обмотки                                                     I2=", 5, 3, " А;"}; // 10
inline constexpr ValueLine Kt{"Коэффициент трансформации                                          Kt=", 5, 3, ""}; // 11
inline constexpr ValueLine I1{"Ток первичной обмотки                                                    I1=", 5, 3, " А;"}; // 12
inline constexpr ValueLine Po{"Мощность нагрузки                                                           Po=", 5, 3, " Вт;"}; // 13
inline constexpr ValueLine Ptip{"Габаритная мощность трансформатора                           Ptip=", 5, 3, " Вт;"}; // 14
inline constexpr std::string_view diodesHeading = "Выбор диодов по справочнику:"; // 15
inline constexpr ValueLine Iovp{"Среднее значение тока диода                                           Iovp=", 5, 3, " А;"}; // 16
inline constexpr ValueLine Ivp{"Действующее значение тока диода                                  Ivp=", 5, 3, " А;"}; // 17
inline constexpr ValueLine Ivmaxp{"Амплитудное значение тока диода                                  Ivmaxp=", 5, 3, " А;"}; // 18
inline constexpr ValueLine Uobmaxp{"Обратное напряжение, приходящееся на диод              Uobmaxp=", 5, 3, " В;"}; // 19
inline constexpr ValueLine fog{"Частота пульсаций основной гармоники                        fog=", 5, 3, " Гц;"}; // 20
inline constexpr ValueLine C{"Емкость конденсатора фильтра                                        C=", 5, 1, " мкФ;", Rounding::wholeNumber}; // 21
inline constexpr ValueLine Um{"Рабочее напряжение конденсатора                                Um=", 5, 1, " B;", Rounding::wholeNumber}; // 22
inline constexpr ValueLine Kf{"Коэффициент фильтрации                                               Kf=", 5, 3, ""}; // 23
inline constexpr std::string_view transformerHeading = "Расчет понижающего трансформатора:"; // 24
inline constexpr ValueLine SstSok11{"Расчетное сечение магнитопровода                               SstSok11=", 5, 3, ""}; // 25
inline constexpr ValueLine SstSok12{"Принятое сечение магнитопровода                                SstSok12=", 5, 3, ""}; // 26
inline constexpr std::string_view Marka = "Марка магнитопровода                                                    "; // 27, followed by the designation
inline constexpr ValueLine Iot{"Ток холостого хода                                                           Iot=", 5, 3, " А;"}; // 28
inline constexpr ValueLine ws{"Число витков первичной обмотки                                 ws=", 5, 1, " витка;", Rounding::wholeNumber}; // 29
inline constexpr ValueLine ws2{"Число витков вторичной обмотки                                 ws2=", 5, 1, " витка;", Rounding::wholeNumber}; // 30
inline constexpr ValueLine Spr1{"Расчетное сечение проводов обмоток                           Spr1=", 5, 5, " мм^2;"}; // 31
inline constexpr ValueLine Spr2{"Расчетное сечение проводов обмоток                           Spr2=", 5, 5, " мм^2;"}; // 32
inline constexpr ValueLine Spr11{"Принятое сечение проводов обмоток                            Spr11=", 5, 5, " мм^2;"}; // 33
inline constexpr ValueLine Spr22{"Принятое сечение проводов обмоток                            Spr22=", 5, 5, " мм^2;"}; // 34
inline constexpr ValueLine wc1{"Число витков в одном слое первичной обмотки          wc1=", 5, 1, " в/с;", Rounding::wholeNumber}; // 35
inline constexpr ValueLine wc2{"Число витков в одном слое вторичной обмотки          wc2=", 5, 1, " в/с;", Rounding::wholeNumber}; // 36
inline constexpr ValueLine N1{"Число слоев обмотки                                                       N1=", 5, 1, "", Rounding::wholeNumber}; // 37
inline constexpr ValueLine N2{"Число слоев обмотки                                                       N2=", 5, 1, "", Rounding::wholeNumber}; // 38
inline constexpr ValueLine diz1{"Диаметр провода по изоляции                                       diz1= ", 5, 3, " мм;"}; // 39
inline constexpr ValueLine diz2{"Диаметр провода по изоляции                                       diz2= ", 5, 3, " мм;"}; // 40
inline constexpr ValueLine Psym{"Cуммарные потери в меди катушки                               Psym= ", 5, 3, " Вт;"}; // 41
inline constexpr ValueLine Soxl{"Поверхность охлаждения катушки                                  Soxl= ", 5, 5, " м^2;"}; // 42
inline constexpr ValueLine tr{"Средняя температура перегрева катушки                       tr= ", 5, 1, " C^0;"}; // 43
inline constexpr ValueLine sopr1{"Cопротивление первичной обмотки                             sopr1= ", 5, 3, " Ом;"}; // 44
inline constexpr ValueLine sopr2{"Cопротивление вторичной обмотки                             sopr2= ", 5, 3, " Ом;"}; // 45
inline constexpr ValueLine DDU1{"Фактическое падение напряжения в обмотке               DDU1= ", 5, 1, " %;"}; // 46
inline constexpr ValueLine DDU2{"Фактическое падение напряжения в обмотке               DDU2= ", 5, 1, " %;"}; // 47
inline constexpr ValueLine KPDtr{"КПД трансформатора                                                      KPDtr= ", 5, 1, " %."}; // 48
inline constexpr ValueLine Oshtr{"Относительная ошибка расчета трансформатора         ", 5, 1, " %."}; // 49
// clang-format on

inline constexpr int lineCount = 49; // one more with the mains line

// How long the report is where a run ends: the number of its last line.
namespace length {
inline constexpr std::size_t complete = lineCount;    // Oshtr
inline constexpr std::size_t stoppedAtCore = 24;      // transformerHeading: core selection or refinement
inline constexpr std::size_t stoppedAtWires = 34;     // Spr22: wire selection
inline constexpr std::size_t stoppedAtWindowFit = 40; // diz2: the coil does not fit
} // namespace length

} // namespace report_lines
