/*
 * Turns the Russian texts of the simulation sections into English by table, with Russian as both
 * the source and the key. Fixed texts such as headings, labels, names and units are looked up
 * whole by sectionText. Sentences composed around numbers cannot be looked up whole, so
 * sentenceText replaces the known phrases inside them and leaves the rest as it stands. Neither
 * function reports a text it does not know: it stays Russian in the English output. Rewording a
 * Russian text elsewhere therefore means changing its entry here as well. The two span functions
 * expose the tables themselves.
 */
#include "simulation/section_language.h"

#include <algorithm>
#include <vector>

namespace {

// clang-format off
constexpr TextPair texts[] = {
    // Headings and notices.
    {"Моделирование схемы блока питания (при токе нагрузки Io):", "Simulation of the power supply circuit (at the load current Io):"},
    {"Исправленный расчет:", "Corrected design:"},
    {"Исправленный расчет невозможен: ", "No corrected design: "},
    {"Изменено: ", "Changed: "},
    {"ничего", "nothing"},
    {"магнитопровод", "core"},
    {"число витков первичной обмотки", "primary turns"},
    {"число витков вторичной обмотки", "secondary turns"},
    {"провод первичной обмотки", "primary wire"},
    {"провод вторичной обмотки", "secondary wire"},
    {"емкость конденсатора", "capacitance"},
    {"Моделирование исправленной схемы:", "Simulation of the corrected circuit:"},
    {"Выбор элементов:", "Choice of parts:"},
    {" (запас ", " (margin "},
    {"нет: ", "none: "},
    {"Моделирование выполняется только для законченного расчета.", "Only a complete design is simulated."},
    {"Выбор элементов невозможен: нет исправленного расчета.", "No choice of parts: there is no corrected design."},
    {"Схема SPICE записывается только для законченного расчета.", "A SPICE netlist is written only for a complete design."},
    // The simulated figures: labels, names, units.
    {"Среднее значение выходного напряжения", "Mean output voltage"},
    {"Коэффициент пульсаций напряжения", "Voltage ripple coefficient"},
    {"Размах пульсаций выходного напряжения", "Peak-to-peak ripple of the output voltage"},
    {"Действующее значение тока вторичной обмотки", "RMS current of the secondary winding"},
    {"Действующее значение тока первичной обмотки", "RMS current of the primary winding"},
    {"Амплитудное значение тока диода", "Peak current of a diode"},
    {"Мощность, потребляемая от сети", "Power taken from the mains"},
    {"Мощность нагрузки", "Load power"},
    {"КПД блока питания", "Efficiency of the power supply"},
    {"Uoм", "Uos"}, {"Kzм", "Kzs"}, {"Uппм", "Upps"}, {"I2м", "I2s"}, {"I1м", "I1s"}, {"Ivmaxм", "Ivmaxs"},
    {"Pвхм", "Pins"}, {"Poм", "Pos"}, {"КПДм", "Effs"},
    {"В", "V"}, {"А", "A"}, {"Вт", "W"}, {"Ом", "Ohm"}, {"Гн", "H"}, {"мм", "mm"}, {"м", "m"}, {"мкФ", "uF"},
    {"ВА", "VA"}, {"А/мм^2", "A/mm^2"},
    // The windings in the circuit.
    {"Температура обмоток (20 C^0 и перегрев)", "Winding temperature (20 C^0 and overheating)"},
    {"Сопротивление меди первичной обмотки", "Copper resistance of the primary"},
    {"Сопротивление меди вторичной обмотки", "Copper resistance of the secondary"},
    {"Индуктивность рассеяния (к вторичной обмотке)", "Leakage inductance (at the secondary)"},
    {"tобм", "twnd"}, {"R1м", "R1s"}, {"R2м", "R2s"}, {"Lpм", "Lps"},
    // The corrected design's own lines.
    {"Диаметр провода первичной обмотки по меди", "Copper diameter of the primary wire"},
    {"Диаметр провода вторичной обмотки по меди", "Copper diameter of the secondary wire"},
    {"Средняя длина витка первичной обмотки", "Mean turn length of the primary"},
    {"Средняя длина витка вторичной обмотки", "Mean turn length of the secondary"},
    {"Зазор между катушкой и окном (не менее 2 мм)", "Gap between coil and window (2 mm at least)"},
    {"Плотность тока первичной обмотки", "Current density of the primary"},
    {"Плотность тока вторичной обмотки", "Current density of the secondary"},
    {"Индуктивность намагничивания первичной обмотки", "Magnetizing inductance of the primary"},
    // The parts list.
    {"Емкость конденсатора фильтра (ряд E6)", "Filter capacitance (E6 series)"},
    {"Номинальное напряжение конденсатора", "Rated voltage of the capacitor"},
    {"Действующий ток пульсаций конденсатора", "RMS ripple current of the capacitor"},
    {"Выходное напряжение без нагрузки при сети +10 %", "No-load output voltage at mains +10 %"},
    {"Выходное напряжение при сети -10 % и токе Io", "Output voltage at mains -10 % and Io"},
    {"Наименьшее мгновенное напряжение при сети -10 %", "Lowest instantaneous voltage at mains -10 %"},
    {"Изменение напряжения от холостого хода до Io", "Voltage change from no load to Io"},
    {"Средний ток диода", "Mean current of a diode"},
    {"Действующий ток диода", "RMS current of a diode"},
    {"Повторяющийся импульсный ток диода", "Repetitive peak current of a diode"},
    {"Обратное напряжение диода при сети +10 % без нагрузки", "Reverse voltage of a diode, mains +10 %, no load"},
    {"Ток диода при включении (сеть +10 %, в максимуме)", "Diode current at switch-on (mains +10 %, at peak)"},
    {"Диод: средний ток не менее 1.5 Iпр", "Diode: mean current at least 1.5 Ida"},
    {"Диод: ударный ток не менее Iвкл", "Diode: surge current at least Iinr"},
    {"Диод: обратное напряжение не менее 1.5 Uобр", "Diode: reverse voltage at least 1.5 Urev"},
    {"Действующий ток первичной обмотки", "RMS current of the primary winding"},
    {"Плавкая вставка T (IEC 60127-2) не менее 2 I1д", "Fuse T (IEC 60127-2) at least 2 I1r"},
    {"Напряжение первичной обмотки", "Primary winding voltage"},
    {"Напряжение вторичной обмотки без нагрузки", "Secondary winding voltage at no load"},
    {"Напряжение вторичной обмотки при токе Io", "Secondary winding voltage at Io"},
    {"Действующий ток вторичной обмотки", "RMS current of the secondary winding"},
    {"Габаритная мощность трансформатора", "Overall power of the transformer"},
    {"Температура обмоток при 40 C^0 окружающей среды", "Winding temperature at 40 C^0 ambient"},
    {"Допустимая температура провода ПЭЛ (класс A)", "Temperature limit of the PEL wire (class A)"},
    {"Cф", "Cf"}, {"Ucн", "Ucr"}, {"Uoхх", "Uonl"}, {"Uoн", "Uol"}, {"uoмин", "uomin"}, {"Iпр", "Ida"},
    {"Iпрд", "Idrm"}, {"Iпри", "Idrp"}, {"Uобр", "Urev"}, {"Iвкл", "Iinr"}, {"Iпрн", "Idar"}, {"Iудн", "Idsr"},
    {"Uобрн", "Urevr"}, {"I1д", "I1r"}, {"Iвст", "Ifus"}, {"U2хх", "U2nl"}, {"U2н", "U2l"}, {"I2д", "I2r"},
    {"tдоп", "tmax"},
};

// Phrases of composed sentences; the longer of two that overlap is replaced first.
constexpr TextPair phrases[] = {
    // Why there is no corrected design.
    {"исправление не сошлось за ", "the correction did not converge in "},
    {" шагов", " steps"},
    {"выходное напряжение больше Uo уже при 1 витке вторичной обмотки", "the output voltage is above Uo already at 1 secondary turn"},
    {"подбор витков вторичной обмотки не сошелся за ", "the search of the secondary turns did not converge in "},
    {" расчетов схемы", " circuit runs"},
    {"ни одно целое число витков вторичной обмотки не дает Uo с точностью 1 % (ближе всего ", "no whole number of secondary turns gives Uo within 1 % (nearest "},
    {" витков: ", " turns: "},
    {"обмотки не помещаются в окне", "the windings do not fit in the window"},
    {"пульсации не снижаются до Kz с ростом емкости конденсатора (Kzм=", "the ripple does not fall to Kz as the capacitance grows (Kzs="},
    {" при C=", " at C="},
    {"ток первичной обмотки требует сечения больше, чем у самого толстого провода каталога (", "the primary's current needs a larger section than the catalogue's thickest wire ("},
    {"ток вторичной обмотки требует сечения больше, чем у самого толстого провода каталога (", "the secondary's current needs a larger section than the catalogue's thickest wire ("},
    {"в каталоге нет провода сечением ", "the catalogue has no wire of the section "},
    {"выходное напряжение не достигает Uo ни при каком числе витков", "the output voltage reaches Uo at no number of turns"},
    {" на магнитопроводе ", " on the core "},
    {", а большего в ряду нет", ", and the series has no larger one"},
    {", а магнитопровода SstSok12=", ", and the core SstSok12="},
    {" нет в каталоге", " is not in the catalogue"},
    // Why a part has no standard value.
    {" больше наибольшего стандартного значения ", " is above the largest standard value "},
    {"наибольшее напряжение", "highest voltage"},
    {"средний ток диода", "mean diode current"},
    {"обратное напряжение", "reverse voltage"},
    {"ток предохранителя", "fuse current"},
    {"нет выпрямительных диодов со средним током не менее ", "no rectifier diodes of a mean current of at least "},
    {" и ударным током не менее ", " and a surge current of at least "},
    // Warnings.
    {"Внимание: температура обмоток при 40 C^0 выше допустимой для провода ПЭЛ на ", "Caution: at 40 C^0 the windings run hotter than the PEL wire allows by "},
    {"Плотность потерь ", "The loss density "},
    {" выше области кривой перегрева расчета (до ", " is above the range of the method's overheating curve (up to "},
    {"): перегрев по теплоотдаче поверхности.", "): overheating from the surface's heat transfer."},
    {"Выходное напряжение Uoм=", "The output voltage Uos="},
    {"ниже заданного Uo=", "is below the given Uo="},
    {"выше заданного Uo=", "is above the given Uo="},
    {" более чем на ", " by more than "},
    {"Плотность тока первичной обмотки при токе I1м=", "The current density of the primary at I1s="},
    {"Плотность тока вторичной обмотки при токе I2м=", "The current density of the secondary at I2s="},
    {", больше допустимой j=", ", above the allowed j="},
    {"Катушка не помещается в окне магнитопровода: зазор ", "The coil does not fit in the core window: gap "},
    {", менее ", ", less than "},
    // Units after a number.
    {" Вт/м^2", " W/m^2"}, {" А/мм^2", " A/mm^2"}, {" мм^2", " mm^2"}, {" мкФ", " uF"}, {" мм", " mm"},
    {" В", " V"}, {" А", " A"},
};
// clang-format on

} // namespace

// Matches the whole text byte for byte, including case and the spaces at either end: " (запас " is
// found only with both of its spaces. The first equal entry wins, so a second entry with the same
// Russian text would have no effect. Two Russian texts may share one English text, as the two
// wordings for the RMS current of the secondary winding do, so the table cannot be read backwards.
std::string sectionText(std::string_view russian, ReportLanguage language)
{
    if (language == ReportLanguage::en)
        for (const TextPair& pair : texts)
            if (pair.ru == russian)
                return std::string(pair.en);
    // Reached for Russian and also for an English request without an entry. The second case is
    // normal for texts that read the same in both languages: "%", "C^0" and "U1" have no entry and
    // pass through unchanged.
    return std::string(russian);
}

// Works on its own copy of the text, replacing every occurrence of each phrase. For example,
// "наибольшее напряжение 70 В больше наибольшего стандартного значения 63 В" first gets its middle
// replaced, then its beginning, and last both units, and ends as "highest voltage 70 V is above
// the largest standard value 63 V". Numbers, decimal separators and core names match no phrase and
// stay as they are.
std::string sentenceText(std::string text, ReportLanguage language)
{
    // The test is for Russian here but for English in sectionText. With a third language the two
    // would differ: this function would give English and sectionText Russian.
    if (language == ReportLanguage::ru)
        return text;
    // Built once, at the first call that needs English, and shared by later calls; the
    // initialisation of a local static is thread-safe, and nothing changes the vector afterwards.
    // It is a sorted copy because the table is constant and is grouped by subject for its readers.
    static const std::vector<TextPair> longestFirst = [] {
        std::vector<TextPair> sorted(std::begin(phrases), std::end(phrases));
        // A phrase that contains another is longer, so it comes first whatever its place in the
        // table. Without this, " А" would turn " А/мм^2" into " A/мм^2", which the longer phrase
        // no longer matches, and the rest would stay Russian. The same holds for " мм" and "
        // мм^2", and for " В" and " Вт/м^2". Lengths are in bytes, which does not disturb this
        // rule, and phrases of equal length keep their table order.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const TextPair& a, const TextPair& b) { return a.ru.size() > b.ru.size(); });
        return sorted;
    }();
    // Phrases are found as plain substrings, without regard to where words begin or end. The short
    // units are the ones to watch: " В" would also match the start of a capitalised word after a
    // space, so a new sentence with such a word needs a longer phrase that covers it.
    for (const TextPair& phrase : longestFirst)
        for (std::size_t at = text.find(phrase.ru); at != std::string::npos; at = text.find(phrase.ru, at)) {
            text.replace(at, phrase.ru.size(), phrase.en);
            // The search goes on behind the inserted English, so a translation that contained its
            // own Russian phrase could not be replaced again without end. The Russian side of an
            // entry must not be empty: an empty phrase is found at every position, and the text
            // would grow forever.
            at += phrase.en.size();
        }
    return text;
}

// The table in its written order, with the entries' leading and trailing spaces intact. It has
// static storage, so the span remains valid as long as the program runs.
std::span<const TextPair> sectionTexts()
{
    return texts;
}

// Also in written order, not in the order in which sentenceText applies the phrases; a caller that
// replaces phrases itself has to sort them by length first.
std::span<const TextPair> sentencePhrases()
{
    return phrases;
}
